/*
 * These tests follow imported text from raw bytes to numbered rows: decoding to UTF-8, choosing a
 * delimiter, splitting into rows and cells, and building the import table. The decoding and
 * splitting tests run from tables of cases, each naming what it shows. The remaining tests pin the
 * limits: how many lines are sampled for the delimiter, how many rows are accepted and which
 * columns are kept. The last test joins the parser to the table builder, because dropped and kept
 * rows decide the row numbers a user sees.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/catalogue/delimited_text.h"
#include "app/catalogue/import_table.h"
#include "tests/catalogue/test_support.h"

namespace tessaro {
namespace {

using test::denseRows;
using test::importRefusalOf;
using Rows = std::vector<std::vector<std::string>>;

// Inputs holding NUL bytes are built with an explicit length, since a plain literal would end at
// the first NUL. A literal is split after a hex escape when the next character could be read as
// another hex digit.
struct DecodeCase {
    const char* what;
    std::string bytes;
    std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase. A failure then prints the description instead of the raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.what;
}

class DecodeImportText : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeImportText, GivesValidUtf8) {
    EXPECT_EQ(decodeImportText(GetParam().bytes), GetParam().text) << GetParam().what;
}

// Bytes that are not valid UTF-8 are read as Latin-1, one character per byte, so E9 becomes C3 A9.
// After the mark FF FE, pairs are little-endian: 3D D8 00 DE gives the units D83D DE00, which is
// U+1F600, or F0 9F 98 80. An unpaired surrogate becomes U+FFFD (EF BF BD). Test names use the
// index because they may not contain the spaces and punctuation of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeImportText,
    testing::Values(
        DecodeCase{"plain UTF-8", "caf\xC3\xA9", "caf\xC3\xA9"},
        DecodeCase{"UTF-8 with its mark",
                   "\xEF\xBB\xBF"
                   "a,b",
                   "a,b"},
        DecodeCase{"Latin-1", "caf\xE9", "caf\xC3\xA9"},
        DecodeCase{"Latin-1 after a UTF-8 mark loses the mark",
                   "\xEF\xBB\xBF"
                   "caf\xE9",
                   "caf\xC3\xA9"},
        DecodeCase{"UTF-16LE",
                   std::string("\xFF\xFE"
                               "a\0,\0\xE9\0",
                               8),
                   "a,\xC3\xA9"},
        DecodeCase{"UTF-16LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        DecodeCase{"UTF-16LE lone high surrogate",
                   std::string("\xFF\xFE\x3D\xD8"
                               "a\0",
                               6),
                   "\xEF\xBF\xBD"
                   "a"},
        DecodeCase{"UTF-16LE lone low surrogate", std::string("\xFF\xFE\x00\xDE", 4), "\xEF\xBF\xBD"},
        DecodeCase{"UTF-16LE high surrogate at the end",
                   std::string("\xFF\xFE"
                               "a\0\x3D\xD8",
                               6),
                   "a\xEF\xBF\xBD"},
        DecodeCase{"UTF-16LE drops a last odd byte",
                   std::string("\xFF\xFE"
                               "a\0b",
                               5),
                   "a"},
        DecodeCase{"UTF-16LE NUL units stay", std::string("\xFF\xFE\0\0", 4), std::string("\0", 1)},
        DecodeCase{"big-endian mark is not UTF-16", std::string("\xFE\xFF\0a", 4),
                   std::string("\xC3\xBE\xC3\xBF\0a", 6)},
        DecodeCase{"an encoded surrogate is not UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        DecodeCase{"empty", "", ""}),
    [](const testing::TestParamInfo<DecodeCase>& param) { return "case" + std::to_string(param.index); });

TEST(DetectDelimiter, CountsOutsideQuotesInTheFirstEightLines) {
    // Three semicolons stand outside quotes and no comma does. Counting the three quoted commas
    // too would make a tie, which the comma would win.
    EXPECT_EQ(detectDelimiter("name;price\n\"Pen, blue\";\"1,50\"\n\"Ink\";\"2,25\"\n"), ';');
    EXPECT_EQ(detectDelimiter("a\tb,c\n"), ',');  // a tie goes to the comma
    EXPECT_EQ(detectDelimiter("a;b\tc\n"), ';');  // and then to the semicolon
    EXPECT_EQ(detectDelimiter("a\tb\tc\r\nd,e\r\n"), '\t');
    EXPECT_EQ(detectDelimiter("just one column\n"), ',');
    EXPECT_EQ(detectDelimiter(""), ',');
    EXPECT_EQ(detectDelimiter("\"say \"\"a;b\"\" now\",x\n"), ',');  // doubled quotes switch nothing
    // One line with a tab and seven without a delimiter fill the sample of eight, so the six
    // commas on the next line cannot outvote the single tab.
    std::string late = "a\tb\n";
    for (int i = 0; i < 7; ++i) late += "x\n";
    late += ",,,,,,\n";  // ninth line: not sampled
    EXPECT_EQ(detectDelimiter(late), '\t');
}

struct ParseCase {
    const char* what;
    std::string text;
    Rows rows;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.what;
}

class ParseCsv : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCsv, SplitsRowsAndCells) {
    EXPECT_EQ(denseRows(parseCsv(GetParam().text)), GetParam().rows) << GetParam().what;
}

// The parser receives only the text, so the delimiter comes from the content. Quotes may open
// inside a cell: ab"c,d"e is read as abc,de. One carriage return is removed from the end of a
// row's last cell even when it was quoted, while an earlier cell keeps its own.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCsv,
    testing::Values(
        ParseCase{"semicolons with decimal commas in quotes",
                  "name;price\n\"Pen\";\"1,50\"\n",
                  {{"name", "price"}, {"Pen", "1,50"}}},
        ParseCase{"a quoted line break stays in its cell",
                  "a,b\n\"two\nlines\",x\n",
                  {{"a", "b"}, {"two\nlines", "x"}}},
        ParseCase{"doubled quotes inside quotes", "a\n\"say \"\"hi\"\"\"\n", {{"a"}, {"say \"hi\""}}},
        ParseCase{"a quote in the middle of a cell starts quotes",
                  "a,b\nab\"c,d\"e,f\n",
                  {{"a", "b"}, {"abc,de", "f"}}},
        ParseCase{"CR LF leaves no carriage return", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        ParseCase{"a quoted CR stays when not last", "a,b\n\"x\r\",\"y\r\"\n", {{"a", "b"}, {"x\r", "y"}}},
        ParseCase{"blank and delimiter-only lines go", "a,b\n\n,,\n \t \nc,d", {{"a", "b"}, {"c", "d"}}},
        ParseCase{"a last line without a line feed is kept", "a\nb", {{"a"}, {"b"}}},
        ParseCase{"trailing empty cells keep the width", "a,b,\n", {{"a", "b", ""}}},
        ParseCase{"an unclosed quote runs to the end", "a\n\"b,c\nd", {{"a"}, {"b,c\nd"}}},
        ParseCase{"tabs", "a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}}),
    [](const testing::TestParamInfo<ParseCase>& param) { return "case" + std::to_string(param.index); });

// A blank line follows each x, which shows that dropped lines do not count towards the limit. The
// added y has no line feed, yet it is row 200001 and is refused.
TEST(ParseCsv, Keeps200000RowsAndRefusesOneMore) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "x\n\n";
    EXPECT_EQ(parseCsv(text).size(), 200000u);
    EXPECT_EQ(importRefusalOf([&] { parseCsv(text + "y"); }), "The file has more than 200000 rows.");
}

TEST(ParseCsv, StoresOnlyCellsWithTextUpToTheLastWorkbookColumn) {
    // With the comma before "last" there are 16383 delimiters, which puts "last" at index 16383,
    // the final kept column, and "past" one beyond it. The width stops at 16384 although the line
    // has 16385 cells.
    const std::string filler(16382, ',');
    const SheetRows rows = parseCsv("a" + filler + ",last,past\n" + std::string(1000000, ',') + "c\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].width, 16384u);
    EXPECT_EQ(rows[0].cellCount(), 2u);
    EXPECT_EQ(rows[0].text(16383), "last");
    EXPECT_EQ(rows[1].cellCount(), 0u) << "text past the last column is not kept";
}

TEST(ParseCsv, ARowWithTextOnlyPastTheLastColumnStillCounts) {
    const std::string past = std::string(16384, ',') + "hidden";
    const ImportTable table = buildImportTable(
        parseCsv("Name,Price\n" + past + "\nPen,2\n" + std::string(20000, ',') + "\n" + "Ink,3\n"));
    // The row of only delimiters is dropped; the one with text past the kept columns is a row of empty
    // values, so that "Pen" keeps the number it has in the file.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].value("name"), "");
    EXPECT_EQ(table.rows[1].rowNumber, 3);
    EXPECT_EQ(table.rows[1].value("name"), "Pen");
    // "Ink" is on the fifth line of the text, but the delimiter-only line before it takes no
    // number.
    EXPECT_EQ(table.rows[2].rowNumber, 4);
}

}  // namespace
}  // namespace tessaro
