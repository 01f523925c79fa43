/*
 * Finds the first worksheet of a workbook and gathers what its cells refer to before its rows are
 * streamed. The workbook part and its relationships give the sheet's part name and the date base.
 * Shared strings and date styles are loaded next, because cells hold only indexes into them, and
 * all of it then goes to readSheetStream, which builds the rows.
 */
#include "app/catalogue/xlsx/sheet_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/catalogue/import_error.h"
#include "app/catalogue/unicode_text.h"
#include "app/catalogue/xlsx/cell_values.h"
#include "app/catalogue/xlsx/sheet_stream.h"
#include "app/catalogue/xlsx/xml_tree.h"

namespace tessaro {

void WorkbookTextBudget::spend(std::size_t bytes) {
    // spent_ never passes the limit, so the subtraction cannot wrap, and a refused amount is not
    // added.
    if (bytes > kMaxWorkbookText - spent_) throw ImportError("This XLSX file is too large to open safely.");
    spent_ += bytes;
}

namespace {

using NodeId = XmlDocument::NodeId;

// The texts of the descendant elements named t, joined: inline strings and shared strings with their runs.
std::string joinedRunText(const XmlDocument& doc, NodeId element, WorkbookTextBudget& budget) {
    std::string text;
    for (NodeId t : doc.elementsNamed(element, "t")) {
        const std::size_t before = text.size();
        doc.appendElementText(t, text);
        // Charged after each t element, so a text of many runs is refused soon after it passes the
        // limit.
        budget.spend(text.size() - before);
    }
    return text;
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
    WorkbookTextBudget budget;
    // Cells name a string by its position here, so an si without text must still add an empty
    // string.
    for (NodeId si : doc->elementsNamed(XmlDocument::kRoot, "si"))
        strings.push_back(joinedRunText(*doc, si, budget));
    return strings;
}

// The result holds positions in cellXfs, which is what a cell's style attribute names, not number
// format ids. If the xf entries have the ids 0, 14 and 164, and 164 is declared as yyyy-mm-dd, the
// result is {1, 2}.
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
    // Only the xf elements inside cellXfs count; a styles part can list others elsewhere, which
    // would shift the positions.
    const auto cellXfs = doc.firstElementNamed(XmlDocument::kRoot, "cellXfs");
    if (!cellXfs) return dates;
    std::int64_t position = 0;
    for (NodeId xf : doc.elementsNamed(*cellXfs, "xf")) {
        const auto id = parseXmlWholeNumber(doc.attributeValue(xf, "numFmtId").value_or(""));
        if (id && (isBuiltInDateFormat(*id) || customDates.count(*id) != 0)) dates.insert(position);
        // Counts entries with a missing or unreadable id too, or later styles would be off by one.
        ++position;
    }
    return dates;
}

SheetRows readFirstSheet(std::string_view bytes, const RowProgress& progress) {
    XlsxArchive archive;
    archive.readDirectory(bytes);

    // Stays in use when the sheet has no relationship id, the relationships part is absent, or no
    // matching entry has a target.
    std::string partName = "xl/worksheets/sheet1.xml";
    bool date1904 = false;
    {
        // The block frees the workbook tree before the shared strings and the sheet are read.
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
                // A relationship without an Id compares unequal and is skipped; the first match
                // ends the search even if its target is empty.
                if (rels.attributeValue(relationship, "Id") != rid) continue;
                const std::string_view target = rels.attributeValue(relationship, "Target").value_or("");
                if (!target.empty()) partName = resolveWorkbookTarget(target);
                break;
            }
        }

        if (const auto workbookPr = workbook.firstElementNamed(XmlDocument::kRoot, "workbookPr")) {
            // A missing attribute gives an empty flag, which leaves the 1900 date base.
            const std::string flag =
                toLowerText(workbook.attributeValue(*workbookPr, "date1904").value_or(""));
            date1904 = flag == "1" || flag == "true";
        }
    }

    const std::vector<std::string> shared = readSharedStrings(archive);
    const std::unordered_set<std::int64_t> dates = readDateStyles(archive);
    return readSheetStream(archive, partName, shared, dates, date1904, progress);
}

}  // namespace tessaro
