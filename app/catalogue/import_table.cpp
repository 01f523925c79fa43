#include "app/catalogue/import_table.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/catalogue/import_error.h"
#include "app/catalogue/unicode_text.h"

namespace tessaro {

namespace {

std::string decimal(std::size_t number) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
}

}  // namespace

std::string_view ImportRow::value(std::string_view key) const {
    if (!columns) return {};
    const auto found = columns->find(key);
    return found == columns->end() ? std::string_view() : values.text(found->second);
}

std::string normaliseHeader(std::string_view text, std::size_t index) {
    // White space is outside a-z and 0-9 as well, so lower-casing and keeping those is the whole slug.
    std::string slug;
    for (char c : toLowerText(text)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) slug.push_back(c);
    }
    if (slug.empty()) return "column" + decimal(index + 1);
    if (slug == "__proto__" || slug == "prototype" || slug == "constructor") {
        return "column_" + decimal(index + 1);
    }
    return slug;
}

std::vector<std::string> makeHeaderKeys(const std::vector<std::string>& header) {
    std::vector<std::string> keys;
    keys.reserve(header.size());
    std::unordered_set<std::string> taken;
    std::unordered_map<std::string, std::size_t> occurrences;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string base = normaliseHeader(header[i], i);
        std::size_t& n = occurrences[base];
        ++n;
        std::string key = n == 1 ? base : base + "_" + decimal(n);
        // A reserved header at column i is keyed "column_<i+1>", which a repeated "Column" may reach as well.
        while (taken.count(key) != 0) {
            ++n;
            key = base + "_" + decimal(n);
        }
        taken.insert(key);
        keys.push_back(std::move(key));
    }
    return keys;
}

ImportTable buildImportTable(SheetRows rows) {
    if (rows.size() < 2) throw ImportError("The file needs a header row and at least one data row.");
    ImportTable table;
    const SheetRow& first = rows.front();
    table.header.reserve(first.width);
    for (std::size_t column = 0; column < first.width; ++column) {
        table.header.emplace_back(trimText(first.text(column)));
    }
    table.keys = makeHeaderKeys(table.header);

    auto columns = std::make_shared<ImportColumns>();
    for (std::size_t column = 0; column < table.keys.size(); ++column)
        columns->emplace(table.keys[column], column);

    table.rows.reserve(rows.size() - 1);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        SheetRow& row = rows[r];
        // A row with text only to the right of the header still counts as a row, with every value empty.
        if (!row.hasText()) continue;
        ImportRow out;
        out.columns = columns;
        std::size_t cells = 0;
        std::size_t bytes = 0;
        for (; cells < row.cellCount() && row.columnAt(cells) < table.keys.size(); ++cells)
            bytes += row.textAt(cells).size();
        out.values.reserve(cells, bytes);
        for (std::size_t i = 0; i < cells; ++i) {
            const std::string_view trimmed = trimText(row.textAt(i));
            if (!trimmed.empty()) out.values.add(row.columnAt(i), trimmed);
        }
        out.values.width = std::min(row.width, table.keys.size());
        // Give back each source row as soon as it is copied; a large file then never holds both whole.
        row = SheetRow{};
        out.rowNumber = static_cast<int>(table.rows.size()) + 2;
        table.rows.push_back(std::move(out));
    }
    return table;
}

}  // namespace tessaro
