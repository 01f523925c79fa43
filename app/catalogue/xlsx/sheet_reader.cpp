#include "app/catalogue/xlsx/sheet_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/catalogue/import_error.h"
#include "app/catalogue/unicode_text.h"
#include "app/catalogue/xlsx/cell_values.h"

namespace tessaro {

namespace {

using NodeId = XmlDocument::NodeId;

class TextBudget {
  public:
    void spend(std::size_t bytes) {
        if (bytes > kMaxWorkbookText - spent_)
            throw ImportError("This XLSX file is too large to open safely.");
        spent_ += bytes;
    }

  private:
    std::size_t spent_ = 0;
};

// The texts of the descendant elements named t, joined: inline strings and shared strings with their runs.
std::string joinedRunText(const XmlDocument& doc, NodeId element, TextBudget& budget) {
    std::string text;
    for (NodeId t : doc.elementsNamed(element, "t")) {
        const std::size_t before = text.size();
        doc.appendElementText(t, text);
        budget.spend(text.size() - before);
    }
    return text;
}

std::string cellText(const XmlDocument& sheet, NodeId cell, const std::vector<std::string>& shared,
                     const std::unordered_set<std::int64_t>& dates, bool date1904, TextBudget& budget) {
    const std::string_view type = sheet.attributeValue(cell, "t").value_or("");
    if (type == "inlineStr") return joinedRunText(sheet, cell, budget);
    if (type == "e") return {};

    const auto valueElement = sheet.firstElementNamed(cell, "v");
    std::string value = valueElement ? sheet.elementText(*valueElement) : std::string();
    std::string text;
    if (type == "s") {
        const auto index = parseXmlWholeNumber(value);
        if (index && *index >= 0 && static_cast<std::uint64_t>(*index) < shared.size()) {
            text = shared[static_cast<std::size_t>(*index)];
        }
    } else if (type == "b") {
        text = value == "1" ? "TRUE" : "FALSE";
    } else {
        const std::int64_t style =
            parseXmlWholeNumber(sheet.attributeValue(cell, "s").value_or("")).value_or(-1);
        text =
            !value.empty() && dates.count(style) != 0 ? serialToDateText(value, date1904) : std::move(value);
    }
    budget.spend(text.size());
    return text;
}

// The row from its cells in the order met: a later cell at a column replaces an earlier one, and only cells
// with text are kept.
SheetRow sparseRow(std::vector<std::pair<std::size_t, std::string>> cells) {
    SheetRow row;
    const auto byColumn = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(cells.begin(), cells.end(), byColumn))
        std::stable_sort(cells.begin(), cells.end(), byColumn);
    std::vector<bool> kept(cells.size());
    std::size_t keptCells = 0;
    std::size_t keptBytes = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool replaced = i + 1 < cells.size() && cells[i + 1].first == cells[i].first;
        kept[i] = !replaced && !isBlankText(cells[i].second);
        if (!kept[i]) continue;
        ++keptCells;
        keptBytes += cells[i].second.size();
    }
    row.reserve(keptCells, keptBytes);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (kept[i]) row.add(cells[i].first, cells[i].second);
        std::string().swap(cells[i].second);  // each text goes as soon as the row has its copy
    }
    if (!cells.empty()) row.width = cells.back().first + 1;
    return row;
}

// The tree of a part the workbook may lack; the part's bytes are let go once it is parsed.
std::optional<XmlDocument> readOptionalXmlPart(XlsxArchive& archive, const std::string& name,
                                               std::string_view label) {
    const auto part = archive.readPart(name);
    if (!part) return std::nullopt;
    return parseXmlPart(*part, label);
}

}  // namespace

std::vector<std::string> readSharedStrings(XlsxArchive& archive) {
    const auto doc = readOptionalXmlPart(archive, "xl/sharedStrings.xml", "shared strings");
    if (!doc) return {};
    std::vector<std::string> strings;
    TextBudget budget;
    for (NodeId si : doc->elementsNamed(XmlDocument::kRoot, "si"))
        strings.push_back(joinedRunText(*doc, si, budget));
    return strings;
}

std::unordered_set<std::int64_t> readDateStyles(XlsxArchive& archive) {
    const auto styles = readOptionalXmlPart(archive, "xl/styles.xml", "styles");
    if (!styles) return {};
    const XmlDocument& doc = *styles;

    std::unordered_set<std::int64_t> customDates;
    for (NodeId format : doc.elementsNamed(XmlDocument::kRoot, "numFmt")) {
        const auto id = parseXmlWholeNumber(doc.attributeValue(format, "numFmtId").value_or(""));
        if (id && isDateFormatCode(doc.attributeValue(format, "formatCode").value_or("")))
            customDates.insert(*id);
    }

    std::unordered_set<std::int64_t> dates;
    const auto cellXfs = doc.firstElementNamed(XmlDocument::kRoot, "cellXfs");
    if (!cellXfs) return dates;
    std::int64_t position = 0;
    for (NodeId xf : doc.elementsNamed(*cellXfs, "xf")) {
        const auto id = parseXmlWholeNumber(doc.attributeValue(xf, "numFmtId").value_or(""));
        if (id && (isBuiltInDateFormat(*id) || customDates.count(*id) != 0)) dates.insert(position);
        ++position;
    }
    return dates;
}

SheetRows readSheetRows(const XmlDocument& worksheet, const std::vector<std::string>& shared,
                        const std::unordered_set<std::int64_t>& dates, bool date1904) {
    SheetRows rows;
    TextBudget budget;
    for (NodeId rowElement : worksheet.elementsNamed(XmlDocument::kRoot, "row")) {
        std::vector<std::pair<std::size_t, std::string>> cells;
        std::int64_t position = 0;
        for (NodeId cell : worksheet.elementsNamed(rowElement, "c")) {
            const auto reference = worksheet.attributeValue(cell, "r");
            if (reference) {
                const int column = columnIndexOf(*reference);
                if (column >= 0) position = column;
            }
            const std::int64_t column = position++;
            if (column >= static_cast<std::int64_t>(kMaxSheetColumns)) continue;
            cells.emplace_back(static_cast<std::size_t>(column),
                               cellText(worksheet, cell, shared, dates, date1904, budget));
        }
        SheetRow row = sparseRow(std::move(cells));
        if (row.empty()) continue;
        if (rows.size() == kMaxImportRows) throwTooManyRows();
        rows.push_back(std::move(row));
    }
    return rows;
}

SheetRows readFirstSheet(std::string_view bytes) {
    XlsxArchive archive;
    archive.readDirectory(bytes);

    std::string partName = "xl/worksheets/sheet1.xml";
    bool date1904 = false;
    {
        const XmlDocument workbook =
            parseXmlPart(archive.requirePart("xl/workbook.xml"), "workbook metadata");
        const auto sheet = workbook.firstElementNamed(XmlDocument::kRoot, "sheet");
        if (!sheet) throw ImportError("No worksheet was found in this XLSX file.");
        const std::string rid(workbook.relationshipIdOf(*sheet));

        std::optional<std::string> relsPart;
        if (!rid.empty()) relsPart = archive.readPart("xl/_rels/workbook.xml.rels");
        if (relsPart) {
            const XmlDocument rels = parseXmlPart(*relsPart, "workbook relationships");
            for (NodeId relationship : rels.elementsNamed(XmlDocument::kRoot, "Relationship")) {
                if (rels.attributeValue(relationship, "Id") != rid) continue;
                const std::string_view target = rels.attributeValue(relationship, "Target").value_or("");
                if (!target.empty()) partName = resolveWorkbookTarget(target);
                break;
            }
        }

        if (const auto workbookPr = workbook.firstElementNamed(XmlDocument::kRoot, "workbookPr")) {
            const std::string flag =
                toLowerText(workbook.attributeValue(*workbookPr, "date1904").value_or(""));
            date1904 = flag == "1" || flag == "true";
        }
    }

    const std::vector<std::string> shared = readSharedStrings(archive);
    const std::unordered_set<std::int64_t> dates = readDateStyles(archive);
    const XmlDocument worksheet = parseXmlPart(archive.requirePart(partName), "first worksheet");
    return readSheetRows(worksheet, shared, dates, date1904);
}

}  // namespace tessaro
