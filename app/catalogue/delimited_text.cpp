#include "app/catalogue/delimited_text.h"

#include <array>

#include "app/catalogue/unicode_text.h"

namespace tessaro {

std::string decodeImportText(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return utf16LeToUtf8(bytes.substr(2));
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (isValidUtf8(bytes)) return std::string(bytes);
    return latin1ToUtf8(bytes);
}

char detectDelimiter(std::string_view text) {
    // Counting the first 8 lines: a carriage return before a line feed is not a candidate, so it need not go.
    std::size_t sampleEnd = 0;
    for (int line = 0; line < 8 && sampleEnd < text.size(); ++line) {
        const std::size_t feed = text.find('\n', sampleEnd);
        sampleEnd = feed == std::string_view::npos ? text.size() : feed + 1;
    }
    const std::string_view sample = text.substr(0, sampleEnd);

    constexpr std::array<char, 3> candidates{',', ';', '\t'};
    std::array<std::size_t, 3> counts{};
    bool inside = false;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const char c = sample[i];
        if (c == '"') {
            if (i + 1 < sample.size() && sample[i + 1] == '"') {
                ++i;
            } else {
                inside = !inside;
            }
            continue;
        }
        if (inside) continue;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (c == candidates[k]) ++counts[k];
        }
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < candidates.size(); ++k) {
        if (counts[k] > counts[best]) best = k;
    }
    return candidates[best];
}

namespace {

class CsvRowCollector {
  public:
    CsvRowCollector(SheetRows& rows, const RowProgress& progress) : rows_(rows), progress_(progress) {}

    // Cells right of the last workbook column are dropped, as a workbook's would be: a single long line of
    // delimiters must not become millions of columns.
    void endCell(std::string& cell) {
        if (current_.width < kMaxSheetColumns) {
            if (!isBlankText(cell)) current_.add(current_.width, cell);
            ++current_.width;
        } else if (!current_.textPastKeptColumns && !isBlankText(cell)) {
            // The text is dropped, but the row is not: the rows after it keep their numbers.
            current_.textPastKeptColumns = true;
        }
        cell.clear();
    }

    void endRow(std::string& cell) {
        if (!cell.empty() && cell.back() == '\r') cell.pop_back();
        endCell(cell);
        if (current_.hasText()) {
            if (rows_.size() == kMaxImportRows) throwTooManyRows();
            rows_.push_back(std::move(current_));
            if (progress_ && rows_.size() % kRowProgressStep == 0) progress_(rows_.size());
        }
        current_ = SheetRow{};
    }

  private:
    SheetRows& rows_;
    const RowProgress& progress_;
    SheetRow current_;
};

}  // namespace

SheetRows parseCsv(std::string_view text, const RowProgress& progress) {
    // Delimiters, quotes and line ends are ASCII bytes, which never occur inside a UTF-8 sequence, so walking
    // bytes splits exactly where walking characters would.
    const char delimiter = detectDelimiter(text);
    SheetRows rows;
    CsvRowCollector collector(rows, progress);
    std::string cell;
    bool inside = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inside) {
            if (c != '"') {
                cell.push_back(c);
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                cell.push_back('"');
                ++i;
            } else {
                inside = false;
            }
        } else if (c == '"') {
            inside = true;
        } else if (c == delimiter) {
            collector.endCell(cell);
        } else if (c == '\n') {
            collector.endRow(cell);
        } else {
            cell.push_back(c);
        }
    }
    collector.endRow(cell);
    return rows;
}

}  // namespace tessaro
