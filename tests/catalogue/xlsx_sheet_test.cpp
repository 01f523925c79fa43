/*
 * Tests how an XLSX workbook becomes rows of texts: how cell types, styles and references are
 * read, how the first sheet is located, how XML parts are parsed, and which message an
 * unacceptable file gets. Workbooks are built in memory, from XML fragments in WorkbookParts or
 * from entries handed to ZipWriter, and then go through readFirstSheet or readXlsxTable. Results
 * are compared as rows of strings or as the refusal's text, where "no refusal" stands for success.
 * Size, depth and row limits are tried at the last permitted value and just past it. The stream
 * tests place text at known offsets of an uncompressed sheet part, so that it straddles two
 * pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/catalogue/import_file.h"
#include "app/catalogue/unicode_text.h"
#include "app/catalogue/xlsx/sheet_reader.h"
#include "app/catalogue/xlsx/xml_tree.h"
#include "tests/catalogue/test_support.h"
#include "tests/catalogue/zip_writer.h"

namespace tessaro {
namespace {

using test::denseRows;
using test::importRefusalOf;
using test::WorkbookParts;
using test::ZipWriter;
using Rows = std::vector<std::vector<std::string>>;

// Takes the whole path from archive bytes to strings. Rows keep their own width: in one sheet a
// row ending at column D has 4 texts and another ending at column AB has 28.
Rows sheetRows(const WorkbookParts& parts) {
    return denseRows(readFirstSheet(test::workbook(parts)));
}

// Throws the rows away, so a caller learns only the refusal's message, or "no refusal" when the
// sheet was read.
std::string sheetRefusal(const std::string& bytes) {
    return importRefusalOf([&] { readFirstSheet(bytes); });
}

// The text goes into the XML unescaped, so it must hold no bare & or <.
std::string inlineCell(const std::string& ref, const std::string& text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// A cell's s attribute counts the xf entries of cellXfs from 0: 1 is the built-in date format 14,
// 2 is dd/mm/yyyy, 5 has a numFmtId that is not a number. Formats 165 and 166 contain date letters
// inside [Red] and the quoted "Days", which must not make them dates. The xf in cellStyleXfs must
// stay out of the count, or s="0" would point at a date format.
const char* const kDateStyles =
    R"(<styleSheet><numFmts count="3">)"
    R"(<numFmt numFmtId="164" formatCode="dd/mm/yyyy"/>)"
    R"(<numFmt numFmtId="165" formatCode="[Red]0.00"/>)"
    R"(<numFmt numFmtId="166" formatCode="&quot;Days&quot; 0"/></numFmts>)"
    R"(<cellStyleXfs><xf numFmtId="14"/></cellStyleXfs>)"
    R"(<cellXfs count="6"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
    R"(<xf numFmtId="166"/><xf numFmtId="x"/></cellXfs></styleSheet>)";

TEST(XlsxCells, TypesBecomeTexts) {
    // An error value reads as empty, and a number keeps its written digits, so 12.50 does not
    // shrink to 12.5. G1 has no value but still takes its place, which makes seven texts.
    const Rows rows =
        sheetRows({R"(<row r="1">)"
                   R"(<c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c>)"
                   R"(<c r="C1" t="e"><v>#DIV/0!</v></c><c r="D1" t="str"><v>=A1</v></c>)"
                   R"(<c r="E1"><v>12.50</v></c><c r="F1" t="inlineStr"><is><t>Pen</t></is></c>)"
                   R"(<c r="G1" t="n"/></row>)",
                   {},
                   {},
                   {}});
    EXPECT_EQ(rows, (Rows{{"TRUE", "FALSE", "", "=A1", "12.50", "Pen", ""}}));
}

TEST(XlsxCells, SharedStringsJoinRichAndPhoneticRuns) {
    WorkbookParts parts;
    // These are strings 0 to 3. Runs are joined without a separator, so the space ending "Exercise
    // " must survive, and phonetic text is appended to the base text rather than skipped.
    parts.sharedStrings =
        R"(<si><t>Name</t></si>)"
        R"(<si><r><rPr><b/></rPr><t>Exercise </t></r><r><t xml:space="preserve">book</t></r></si>)"
        R"(<si><t>漢字</t><rPh sb="0" eb="2"><t>かんじ</t></rPh></si>)"
        R"(<si><t><![CDATA[a<b]]></t></si>)";
    // The index is trimmed, so " 1 " finds string 1. Index 4 is one past the last string; it, x
    // and -1 give empty cells instead of refusing the file.
    parts.sheetData =
        R"(<row><c t="s"><v>0</v></c><c t="s"><v> 1 </v></c><c t="s"><v>2</v></c>)"
        R"(<c t="s"><v>3</v></c><c t="s"><v>4</v></c><c t="s"><v>x</v></c><c t="s"><v>-1</v></c></row>)";
    EXPECT_EQ(sheetRows(parts), (Rows{{"Name", "Exercise book", "漢字かんじ", "a<b", "", "", ""}}));
}

TEST(XlsxCells, DateStylesTurnSerialsIntoDates) {
    WorkbookParts parts;
    parts.styles = kDateStyles;
    // Serial 45292 is 2024-01-01, and the .75 in the second cell is a time of day that gets
    // dropped. A date style leaves non-numeric text alone. The serial 2958467 lies past
    // 9999-12-31, which is 2958465, and comes back as its digits.
    parts.sheetData =
        R"(<row><c s="1"><v>45292</v></c><c s="2"><v>45292.75</v></c><c s="3"><v>45292</v></c>)"
        R"(<c s="4"><v>45292</v></c><c s="0"><v>45292</v></c><c><v>45292</v></c>)"
        R"(<c s="1" t="str"><v>soon</v></c><c s="1"><v>2958467</v></c><c s="5"><v>45292</v></c>)"
        R"(<c s="1"/></row>)";
    EXPECT_EQ(sheetRows(parts), (Rows{{"2024-01-01", "2024-01-01", "45292", "45292", "45292", "45292", "soon",
                                       "2958467", "45292", ""}}));
}

TEST(XlsxCells, The1904FlagMovesTheBase) {
    // The 1904 base is 1462 days later than the default one, so 43830 + 1462 = 45292, again
    // 2024-01-01. The word "true" counts in either case.
    for (const char* flag : {R"(date1904="1")", R"(date1904="TRUE")", R"(date1904="true")"}) {
        WorkbookParts parts;
        parts.styles = kDateStyles;
        parts.workbookPr = flag;
        parts.sheetData = R"(<row><c s="1"><v>43830</v></c></row>)";
        EXPECT_EQ(sheetRows(parts), (Rows{{"2024-01-01"}})) << flag;
    }
    // With the flag at 0 the same serial is counted from the default base and falls four years and
    // a day earlier.
    WorkbookParts off;
    off.styles = kDateStyles;
    off.workbookPr = R"(date1904="0")";
    off.sheetData = R"(<row><c s="1"><v>43830</v></c></row>)";
    EXPECT_EQ(sheetRows(off), (Rows{{"2019-12-31"}}));
}

TEST(XlsxRows, CellReferencesPlaceCellsAndGapsStayEmpty) {
    // Only the letters of a reference place a cell. AB7 sits in the second row element and stays
    // in the second row, and the reference "7", which has no letters, is treated like a missing
    // one: its cell follows c and lands in column D.
    const Rows rows = sheetRows(
        {"<row>" + inlineCell("A1", "a") + inlineCell("D1", "d") + "</row>" + "<row>" +
             inlineCell("AB7", "ab") + "</row>" +
             // without a reference a cell follows the previous one
             R"(<row><c r="B3" t="inlineStr"><is><t>b</t></is></c>)"
             R"(<c t="inlineStr"><is><t>c</t></is></c><c r="7" t="inlineStr"><is><t>d</t></is></c></row>)",
         {},
         {},
         {}});
    // Stops the test here if rows are missing, as the indexing below would run past the end.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "", "", "d"}));
    // AB is 1 * 26 + 2 = 28, so the text has index 27 and the row is 28 wide.
    EXPECT_EQ(rows[1].size(), 28u);
    EXPECT_EQ(rows[1][27], "ab");
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "b", "c", "d"}));
}

TEST(XlsxRows, LastColumnXfdIsKeptAndColumnsPastItAreIgnored) {
    // Reads SheetRows directly instead of dense texts, because the count of stored cells is part
    // of what is checked. The second row has nothing but a cell past the limit, so it must vanish
    // like an empty row.
    const SheetRows rows = readFirstSheet(test::workbook(
        {"<row>" + inlineCell("A1", "a") + inlineCell("XFD1", "last") + inlineCell("XFE1", "past") +
             "</row>" + "<row>" + inlineCell("XFE2", "only past") + "</row>",
         {},
         {},
         {}}));
    ASSERT_EQ(rows.size(), 1u);
    // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column, with index 16383. Width follows the
    // rightmost kept cell, while storage holds just the two cells that were given.
    EXPECT_EQ(rows[0].width, 16384u);
    EXPECT_EQ(rows[0].text(16383), "last");
    EXPECT_EQ(rows[0].cellCount(), 2u);
}

TEST(XlsxRows, LaterCellAtAColumnReplacesTheEarlierAndEmptyRowsGo) {
    // Cells may arrive out of order: A1 comes after B1, and the second B1 wins. A row without
    // cells and a row holding two spaces both disappear, so the row with C9 becomes the second
    // one.
    const Rows rows =
        sheetRows({"<row>" + inlineCell("B1", "first") + inlineCell("A1", "a") + inlineCell("B1", "second") +
                       "</row>" + "<row/><row>" + inlineCell("A3", "  ") + "</row>" + "<row>" +
                       inlineCell("C9", "after gaps") + "</row>",
                   {},
                   {},
                   {}});
    EXPECT_EQ(rows, (Rows{{"a", "second"}, {"", "", "after gaps"}}));
}

TEST(XlsxWorkbook, FindsTheFirstSheetThroughItsRelationship) {
    const std::string sheet =
        "<worksheet><sheetData><row>" + inlineCell("A1", "found") + "</row></sheetData></worksheet>";
    // The first sheet listed has rId7, although rId1 is the first relationship. Following rId1
    // would lead to wrong.xml, which is not in the archive.
    const std::string book =
        R"(<workbook xmlns:r="r"><sheets><sheet r:id="rId7"/><sheet r:id="rId1"/></sheets></workbook>)";
    // Three spellings of one part: relative to xl/, absolute from the archive root, and with dot
    // segments that must be resolved before the lookup.
    for (const char* target :
         {"worksheets/data.xml", "/xl/worksheets/data.xml", "./worksheets/../worksheets/data.xml"}) {
        const std::string rels =
            std::string(R"(<Relationships><Relationship Id="rId1" Target="wrong.xml"/>)") +
            R"(<Relationship Id="rId7" Target=")" + target + R"("/></Relationships>)";
        const std::string bytes = ZipWriter()
                                      .deflated("xl/workbook.xml", book)
                                      .deflated("xl/_rels/workbook.xml.rels", rels)
                                      .deflated("xl/worksheets/data.xml", sheet)
                                      .bytes();
        EXPECT_EQ(denseRows(readFirstSheet(bytes)), (Rows{{"found"}})) << target;
    }
}

TEST(XlsxWorkbook, FallsBackToSheet1WithoutAUsableRelationship) {
    const std::string sheet =
        "<worksheet><sheetData><row>" + inlineCell("A1", "sheet one") + "</row></sheetData></worksheet>";
    // In turn: no relationships part, a sheet without an id, an empty target, and an id that no
    // relationship carries. A null second member leaves the relationships part out of the archive.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"(<workbook><sheets><sheet r:id="rId1" xmlns:r="r"/></sheets></workbook>)", nullptr},
        {R"(<workbook><sheets><sheet name="no id"/></sheets></workbook>)", R"(<Relationships/>)"},
        {R"(<workbook><sheets><sheet id="rId1"/></sheets></workbook>)",
         R"(<Relationships><Relationship Id="rId1" Target=""/></Relationships>)"},
        {R"(<workbook><sheets><sheet id="rId1"/></sheets></workbook>)",
         R"(<Relationships><Relationship Id="rId2" Target="x.xml"/></Relationships>)"}};
    for (const auto& [book, rels] : cases) {
        ZipWriter zip;
        zip.deflated("xl/workbook.xml", book).deflated("xl/worksheets/sheet1.xml", sheet);
        if (rels != nullptr) zip.deflated("xl/_rels/workbook.xml.rels", rels);
        EXPECT_EQ(denseRows(readFirstSheet(zip.bytes())), (Rows{{"sheet one"}})) << book;
    }
}

// The archive is built in advance and the message is compared in full, so a change of wording in
// the reader has to be repeated here.
struct SheetRefusalCase {
    const char* what;
    std::string bytes;
    const char* message;
};

std::vector<SheetRefusalCase> sheetRefusalCases() {
    const std::string goodSheet = "<worksheet><sheetData/></worksheet>";
    const std::string goodBook = R"(<workbook><sheets><sheet r:id="rId1" xmlns:r="r"/></sheets></workbook>)";
    const std::string goodRels =
        R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";
    // Builds an otherwise good workbook around one faulty part. The optional extra part is for
    // shared strings or styles, which the good workbook does without.
    auto book = [&](const std::string& workbook, const std::string& rels, const std::string& sheet,
                    const char* extraName = nullptr, const std::string& extra = {}) {
        ZipWriter zip;
        zip.deflated("xl/workbook.xml", workbook).deflated("xl/_rels/workbook.xml.rels", rels);
        if (extraName != nullptr) zip.deflated(extraName, extra);
        return zip.deflated("xl/worksheets/sheet1.xml", sheet).bytes();
    };
    // Most broken parts share one message that ends in the part's description, so the case also
    // shows which part was blamed. A declaration is reported as such even where it makes the XML
    // malformed too, as with the ENTITY keyword inside the worksheet, and its case does not
    // matter. The second case has no relationships either, so the missing part named is the
    // fallback sheet1.xml. In the last one the 1 sets the entry's flag bit for encryption.
    return {
        {"no workbook part", ZipWriter().stored("xl/worksheets/sheet1.xml", goodSheet).bytes(),
         "The XLSX file is missing xl/workbook.xml."},
        {"no worksheet part", ZipWriter().stored("xl/workbook.xml", goodBook).bytes(),
         "The XLSX file is missing xl/worksheets/sheet1.xml."},
        {"a workbook that lists no sheet", book("<workbook><sheets/></workbook>", goodRels, goodSheet),
         "No worksheet was found in this XLSX file."},
        {"broken workbook", book("<workbook>", goodRels, goodSheet),
         "The XLSX file contains invalid workbook metadata."},
        {"broken relationships", book(goodBook, "<Relationships", goodSheet),
         "The XLSX file contains invalid workbook relationships."},
        {"broken shared strings",
         book(goodBook, goodRels, goodSheet, "xl/sharedStrings.xml", "<sst><si></sst>"),
         "The XLSX file contains invalid shared strings."},
        {"broken styles", book(goodBook, goodRels, goodSheet, "xl/styles.xml", "<a></b>"),
         "The XLSX file contains invalid styles."},
        {"broken worksheet", book(goodBook, goodRels, "<worksheet><sheetData></worksheet>"),
         "The XLSX file contains invalid first worksheet."},
        {"an undefined entity", book(goodBook, goodRels, "<worksheet>&nbsp;</worksheet>"),
         "The XLSX file contains invalid first worksheet."},
        {"a DOCTYPE in odd case", book(goodBook, goodRels, "<!dOcTyPe x><worksheet/>"),
         "The XLSX file contains unsupported XML declarations."},
        {"an entity declaration",
         book(goodBook, goodRels, goodSheet, "xl/styles.xml",
              "<!DOCTYPE s [<!ENTITY lol \"lol\">]><s>&lol;</s>"),
         "The XLSX file contains unsupported XML declarations."},
        {"an ENTITY keyword alone", book(goodBook, goodRels, "<worksheet><!ENTITY x></worksheet>"),
         "The XLSX file contains unsupported XML declarations."},
        {"an encrypted workbook part",
         ZipWriter().add({"xl/workbook.xml", goodBook, true, 1, {}, {}, {}}).bytes(),
         "Password-protected XLSX files are not supported."},
    };
}

TEST(XlsxWorkbook, RefusesEachFaultWithItsMessage) {
    for (const SheetRefusalCase& c : sheetRefusalCases())
        EXPECT_EQ(sheetRefusal(c.bytes), c.message) << c.what;
}

// Depth 2 gives <e><e></e></e>, so the number of open elements at the deepest point equals the
// argument. Depth 0 gives an empty string.
std::string nested(std::size_t depth) {
    std::string xml;
    for (std::size_t i = 0; i < depth; ++i) xml += "<e>";
    for (std::size_t i = 0; i < depth; ++i) xml += "</e>";
    return xml;
}

TEST(XmlTree, Nests256LevelsAndRefuses257) {
    EXPECT_TRUE(XmlDocument::parse(nested(256)).has_value());
    EXPECT_FALSE(XmlDocument::parse(nested(257)).has_value());
    // The parser itself reports failure as an empty optional. It is parseXmlPart that turns this
    // into a refusal and puts the part's name, here "styles", into the message.
    EXPECT_EQ(importRefusalOf([] { parseXmlPart(nested(257), "styles"); }),
              "The XLSX file contains invalid styles.");
}

TEST(XmlTree, DeepButAllowedTreesAreWalkedWithoutRecursion) {
    // Many deep siblings: walking and freeing must not depend on the stack.
    std::string xml = "<r>";
    // The root adds one level to the 255, so the tree reaches exactly the permitted 256.
    for (int i = 0; i < 2000; ++i) xml += nested(255);
    xml += "</r>";
    const auto doc = XmlDocument::parse(xml);
    ASSERT_TRUE(doc.has_value());
    // The search covers descendants at all depths, not just children: 2000 * 255 = 510,000
    // elements. The root is named r and does not count.
    EXPECT_EQ(doc->elementsNamed(XmlDocument::kRoot, "e").size(), 2000u * 255u);
}

TEST(XmlTree, AccessorsFollowLocalNamesAndExactAttributeNames) {
    const auto doc = XmlDocument::parse(
        R"(<x:root xmlns:x="u"><x:item a="1" x:a="2">one<b>two</b><![CDATA[three]]></x:item>)"
        R"(<item r:id="rId3" id="plain"/><items/></x:root>)");
    ASSERT_TRUE(doc.has_value());
    // Prefixes are ignored for elements, so x:item and item both match, but the rest of the name
    // must be equal, which leaves out items.
    const auto items = doc->elementsNamed(XmlDocument::kRoot, "item");
    ASSERT_EQ(items.size(), 2u);
    // Attribute names keep their prefix, so a and x:a are two different attributes on one element.
    // A missing attribute gives nullopt, which a caller can tell from an empty value.
    EXPECT_EQ(doc->attributeValue(items[0], "a"), "1");
    EXPECT_EQ(doc->attributeValue(items[0], "x:a"), "2");
    EXPECT_EQ(doc->attributeValue(items[0], "b"), std::nullopt);
    // Text is gathered in document order from the element, its child b and the CDATA section.
    EXPECT_EQ(doc->elementText(items[0]), "onetwothree");
    // The prefixed r:id wins over the plain id beside it. An element with neither gives an empty
    // string rather than nullopt.
    EXPECT_EQ(doc->relationshipIdOf(items[1]), "rId3");
    EXPECT_EQ(doc->relationshipIdOf(items[0]), "");
}

TEST(XmlTree, ReadsMalformedUtf8AsReplacementsWhateverTheDeclaredEncoding) {
    // The bytes are taken as UTF-8 despite the declared ISO-8859-1. So the single byte E9, an
    // accented letter in that encoding, becomes U+FFFD, while the pair C3 A9 stays as it is.
    const XmlDocument doc = parseXmlPart(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>caf\xE9 \xC3\xA9</t>", "shared strings");
    EXPECT_EQ(doc.elementText(XmlDocument::kRoot), "caf\xEF\xBF\xBD \xC3\xA9");
    // some writers start their parts with a byte-order mark
    EXPECT_EQ(
        parseXmlPart("\xEF\xBB\xBF<?xml version=\"1.0\"?><t>x</t>", "styles").elementText(XmlDocument::kRoot),
        "x");
}

TEST(XlsxAmplification, RepeatingASharedStringStopsAt64MiBOfCellText) {
    auto bookWithCells = [](int cells) {
        WorkbookParts parts;
        // The 1 MiB string is in the file once, but each cell that points at it adds its full
        // length to the sheet's text.
        parts.sharedStrings = "<si><t>" + std::string(1048576, 'x') + "</t></si>";
        parts.sheetData = "<row>";
        for (int i = 0; i < cells; ++i) parts.sheetData += R"(<c t="s"><v>0</v></c>)";
        parts.sheetData += "</row>";
        return test::workbook(parts);
    };
    // 64 cells of 1 MiB come to exactly 64 MiB, which is still accepted; the 65th cell goes past.
    EXPECT_EQ(sheetRefusal(bookWithCells(64)), "no refusal");
    const std::string bomb = bookWithCells(65);
    // Shows that the size of the file gives no warning: under 10,000 bytes stand for 65 MiB of
    // text.
    EXPECT_LT(bomb.size(), 10000u);
    EXPECT_EQ(sheetRefusal(bomb), "This XLSX file is too large to open safely.");
}

TEST(XlsxAmplification, NestedRunsCannotMultiplySharedStringsPast64MiB) {
    // If every nested t added its text again, 250 * 300,000 would be 75,000,000 characters, above
    // the 67,108,864 of 64 MiB. The depth of 250 leaves room for the enclosing elements below the
    // 256-level limit, so the refusal comes from the size and not from the nesting.
    std::string runs = std::string(300000, 'y');
    for (int i = 0; i < 250; ++i) runs = "<t>" + runs + "</t>";
    WorkbookParts parts;
    parts.sharedStrings = "<si>" + runs + "</si>";
    parts.sheetData = R"(<row><c t="s"><v>0</v></c></row>)";
    EXPECT_EQ(sheetRefusal(test::workbook(parts)), "This XLSX file is too large to open safely.");
}

TEST(XlsxAmplification, AFarRightHeaderCellDoesNotWidenEveryRow) {
    std::string data = "<row>" + inlineCell("A1", "Name") + inlineCell("XFD1", "Price") + "</row>";
    // Filling these rows up to the header's width would take 50,000 * 16,384, about 819 million
    // cells.
    for (int i = 0; i < 50000; ++i) data += R"(<row><c t="inlineStr"><is><t>n</t></is></c></row>)";
    const ImportTable table = readXlsxTable(test::workbook({data, {}, {}, {}}));
    ASSERT_EQ(table.keys.size(), 16384u);
    ASSERT_EQ(table.rows.size(), 50000u);
    // The row stores its one cell. Asking for the price column still works and gives an empty
    // text, so callers need not know which cells are stored.
    EXPECT_EQ(table.rows.back().values.cellCount(), 1u);
    EXPECT_EQ(table.rows.back().value("name"), "n");
    EXPECT_EQ(table.rows.back().value("price"), "");
}

TEST(XlsxRowLimit, Keeps200000RowsAndRefusesOneMore) {
    auto bookWithRows = [](int rows) {
        std::string data;
        // 26 is the length of the row text appended in the loop.
        data.reserve(static_cast<std::size_t>(rows) * 26);
        for (int i = 0; i < rows; ++i) data += "<row><c><v>1</v></c></row>";
        data += "<row/><row><c/></row>";  // rows without text are not counted
        return test::workbook({data, {}, {}, {}});
    };
    // The first row becomes the header, so 200,000 sheet rows leave 199,999 table rows. The limit
    // counts the header too, and the sheet reader enforces it, as the next check does not go
    // through readXlsxTable.
    EXPECT_EQ(readXlsxTable(bookWithRows(200000)).rows.size(), 199999u);
    EXPECT_EQ(sheetRefusal(bookWithRows(200001)), "The file has more than 200000 rows.");
}

// ---- The worksheet read as a stream

// A workbook whose sheet part is stored, so that the reader's pieces begin every 65,536 bytes of the XML.
std::string storedSheetBook(const std::string& sheet) {
    // The sheet has no relationship id, so the reader falls back to sheet1.xml and no
    // relationships part is needed.
    return ZipWriter()
        .stored("xl/workbook.xml", R"(<workbook><sheets><sheet/></sheets></workbook>)")
        .stored("xl/worksheets/sheet1.xml", sheet)
        .bytes();
}

// Its length, 51 bytes, enters the offset arithmetic below, so it must be exactly what precedes
// the text in the sheet.
const std::string kInlineHead = R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>)";

// A sheet of one inline-string cell: padding, then `text` with its first `before` bytes ending the piece that
// ends at `boundary`.
std::string sheetWithTextAcross(std::size_t boundary, const std::string& text, std::size_t before) {
    // With boundary 65536 and 1 byte of the text before it, the padding is 65536 - 1 - 51 = 65484
    // bytes. The boundary must be at least before + 51, as the subtraction is unsigned and would
    // wrap round.
    const std::string padding(boundary - before - kInlineHead.size(), 'a');
    return kInlineHead + padding + text + "</t></is></c></row></sheetData></worksheet>";
}

TEST(XlsxStream, PieceBoundariesChangeNoText) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t before;  // bytes of `text` in the first piece
    };
    // Bytes at the end of a piece may be half a character or half a reference, so they can be
    // judged only with the next piece. In the third case E2 82 looks like the start of a
    // three-byte character until the x shows that it was cut short. In the fourth the character
    // ends at the boundary, and the lone A9 opening the next piece must not be joined to it.
    const Case cases[] = {
        {"a two-byte letter split", "\xC3\xA9", 1},
        {"a four-byte sign split after three", "\xF0\x9F\x98\x80", 3},
        {"a sequence cut short at the boundary", "\xE2\x82x", 2},
        {"a lone continuation byte after it", "\xC3\xA9\xA9", 2},
        {"an ampersand reference split", "&amp;", 2},
    };
    for (const auto& c : cases) {
        const std::string sheet = sheetWithTextAcross(65536, c.text, c.before);
        const Rows rows = denseRows(readFirstSheet(storedSheetBook(sheet)));
        ASSERT_EQ(rows.size(), 1u) << c.what;
        const std::string padding(65536 - c.before - kInlineHead.size(), 'a');
        // The padding is plain ASCII, so converting the short text by itself gives the same bytes
        // as converting the whole cell would.
        EXPECT_EQ(rows[0][0], padding + (c.text == "&amp;" ? "&" : toValidUtf8(c.text))) << c.what;
    }
}

TEST(XlsxStream, RefusesInTheOrderOfReadingTheWholePartFirst) {
    // 200,001 rows and, below, 65 MiB of text are each just past their limit.
    std::string manyRows;
    for (int i = 0; i < 200001; ++i) manyRows += "<row><c><v>1</v></c></row>";
    const std::string longText(1048576, 'x');
    std::string muchText;
    for (int i = 0; i < 65; ++i)
        muchText += R"(<row><c t="inlineStr"><is><t>)" + longText + "</t></is></c></row>";
    struct Case {
        const char* what;
        std::string sheet;
        const char* refusal;
    };
    // A declaration outranks broken XML, and broken XML outranks the row and text limits, wherever
    // in the part they occur. So a limit that has been passed must not end the reading, and the
    // search for declarations goes on after a syntax error and looks inside comments. In the
    // boundary case "<!-- <!DO" fills the 9 bytes before the cut. The elements worksheet and
    // sheetData add two levels, so 255 and 254 nested ones make 257 and 256.
    const Case cases[] = {
        {"too many rows, then broken XML", "<worksheet><sheetData>" + manyRows + "</worksheet>",
         "The XLSX file contains invalid first worksheet."},
        {"too much text, then broken XML", "<worksheet><sheetData>" + muchText + "</worksheet>",
         "The XLSX file contains invalid first worksheet."},
        {"too many rows, then a declaration in a comment",
         "<worksheet><sheetData>" + manyRows + "</sheetData><!-- <!ENTITY --></worksheet>",
         "The XLSX file contains unsupported XML declarations."},
        {"broken XML, then a declaration", "<worksheet><a></b>" + longText + "<!DOCTYPE</worksheet>",
         "The XLSX file contains unsupported XML declarations."},
        {"a declaration across a piece boundary", sheetWithTextAcross(65536, "<!-- <!DOCTYPE -->", 9),
         "The XLSX file contains unsupported XML declarations."},
        {"too many rows alone", "<worksheet><sheetData>" + manyRows + "</sheetData></worksheet>",
         "The file has more than 200000 rows."},
        {"too much text alone", "<worksheet><sheetData>" + muchText + "</sheetData></worksheet>",
         "This XLSX file is too large to open safely."},
        {"257 levels", "<worksheet><sheetData>" + nested(255) + "</sheetData></worksheet>",
         "The XLSX file contains invalid first worksheet."},
        {"256 levels", "<worksheet><sheetData>" + nested(254) + "</sheetData></worksheet>", "no refusal"},
        {"an empty part", "", "The XLSX file contains invalid first worksheet."},
    };
    for (const auto& c : cases) EXPECT_EQ(sheetRefusal(storedSheetBook(c.sheet)), c.refusal) << c.what;
}

TEST(XlsxStream, LongTokensAcrossManyPiecesReadAsInOnePiece) {
    // Tokens of several pieces: the sheet is read in 64 KiB pieces, and a token left unfinished past its own
    // length is held back before it is scanned again.
    const std::string longText(3 * 1048576 + 17, 'x');
    const std::string row = R"(<row><c t="inlineStr"><is><t>Pens</t></is></c><c><v>2.5</v></c></row>)";
    struct Case {
        const char* what;
        std::string sheet;
        // Left empty for a refused sheet, and for the long inline string, which is checked by its
        // length.
        Rows rows;
        const char* refusal;
    };
    const Case cases[] = {
        {"a long comment before the rows",
         "<worksheet><!--" + longText + "--><sheetData>" + row + "</sheetData></worksheet>",
         {{"Pens", "2.5"}},
         "no refusal"},
        {"a long comment between rows",
         "<worksheet><sheetData>" + row + "<!--" + longText + "-->" + row + "</sheetData></worksheet>",
         {{"Pens", "2.5"}, {"Pens", "2.5"}},
         "no refusal"},
        {"a long attribute on a cell",
         R"(<worksheet><sheetData><row><c t="inlineStr" x=")" + longText +
             R"("><is><t>Pens</t></is></c></row></sheetData></worksheet>)",
         {{"Pens"}},
         "no refusal"},
        {"a long inline string", sheetWithTextAcross(65536, longText, 10), {}, "no refusal"},
        {"a long comment ending the part",
         "<worksheet><sheetData>" + row + "</sheetData></worksheet><!--" + longText + "-->",
         {{"Pens", "2.5"}},
         "no refusal"},
        {"a long comment, then broken XML",
         "<worksheet><sheetData>" + row + "<!--" + longText + "--></row></sheetData></worksheet>",
         {},
         "The XLSX file contains invalid first worksheet."},
        {"a long comment left open",
         "<worksheet><sheetData>" + row + "<!--" + longText,
         {},
         "The XLSX file contains invalid first worksheet."},
    };
    for (const auto& c : cases) {
        // A stored and a deflated sheet must give the same result, as the part's compression may
        // not influence how tokens are joined.
        for (const bool deflated : {false, true}) {
            ZipWriter zip;
            zip.stored("xl/workbook.xml", R"(<workbook><sheets><sheet/></sheets></workbook>)");
            if (deflated) {
                zip.deflated("xl/worksheets/sheet1.xml", c.sheet);
            } else {
                zip.stored("xl/worksheets/sheet1.xml", c.sheet);
            }
            const std::string book = zip.bytes();
            EXPECT_EQ(sheetRefusal(book), c.refusal) << c.what;
            // A refused sheet has no rows to compare.
            if (std::string(c.refusal) != "no refusal") continue;
            const Rows rows = denseRows(readFirstSheet(book));
            if (!c.rows.empty()) {
                EXPECT_EQ(rows, c.rows) << c.what;
            } else {
                ASSERT_EQ(rows.size(), 1u) << c.what;
                // The cell holds the padding and the long text: 65536 - 10 - 51 + 3,145,745 =
                // 3,211,220 bytes.
                EXPECT_EQ(rows[0][0].size(), 65536 - 10 - kInlineHead.size() + longText.size()) << c.what;
            }
        }
    }
}

TEST(XmlTree, ReadsLongTokensOfALargePart) {
    const std::string longText(40 * 1048576, 'x');
    // A comment and an attribute value of 40 MiB each make a text of over 80 MiB. The parser
    // accepts it, so the 32 MiB cap on ordinary parts belongs to the archive and not to the
    // parser.
    const std::string text =
        "<sst><!--" + longText + R"(--><si a=")" + longText + R"("><t>Pens</t></si></sst>)";
    const auto doc = XmlDocument::parse(text);
    ASSERT_TRUE(doc.has_value());
    const auto items = doc->elementsNamed(0, "si");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(doc->attributeValue(items[0], "a").value_or("").size(), longText.size());
    // The si left open comes after the long comment, so this fails only if parsing really
    // continues past it.
    EXPECT_FALSE(XmlDocument::parse("<sst><!--" + longText + "--><si></sst>").has_value());
}

TEST(XlsxStream, ReadsASheetFarPastThe32MiBOfTheOtherParts) {
    // 200,000 rows of 12 columns written as a common library writes them: inline strings and numbers.
    std::string data;
    data.reserve(200000u * 620u);
    for (int r = 1; r <= 200000; ++r) {
        const std::string row = std::to_string(r);
        data += "<row r=\"" + row + "\">";
        for (int c = 0; c < 12; ++c) {
            // One letter is enough for the columns A to L.
            const std::string ref = std::string(1, static_cast<char>('A' + c)) + row;
            if (c % 2 == 0) {
                // The cell texts of a row come to at most 158 bytes, or some 31.6 million for the
                // sheet. That stays below the 64 MiB allowed for cell text, although the markup
                // makes the part far larger.
                data += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>Item " + row + " text " +
                        std::to_string(c) + "</t></is></c>";
            } else {
                data += "<c r=\"" + ref + "\" t=\"n\"><v>" + row + "." + std::to_string(c) + "</v></c>";
            }
        }
        data += "</row>";
    }
    // Guards the point of the test: a shorter row format could otherwise bring the sheet back
    // under 32 MiB unnoticed.
    ASSERT_GT(data.size(), 80u * 1048576u);
    // Stored rather than deflated only to keep the test quick: the pieces are the same either way.
    const std::string book = storedSheetBook("<worksheet><sheetData>" + data + "</sheetData></worksheet>");
    const ImportTable table = readXlsxTable(book);
    ASSERT_EQ(table.keys.size(), 12u);
    ASSERT_EQ(table.rows.size(), 199999u);
    // rowNumber counts sheet rows from 1 and includes the header, so the last of 199,999 table
    // rows is number 200000.
    EXPECT_EQ(table.rows.back().rowNumber, 200000);
    EXPECT_EQ(table.rows.back().values.text(0), "Item 200000 text 0");
    EXPECT_EQ(table.rows.back().values.text(11), "200000.11");
}

}  // namespace
}  // namespace tessaro
