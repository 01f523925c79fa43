/*
 * These tests cover the steps around the import table: turning headers into unique keys, numbering
 * and trimming data rows, choosing a reader for a file's bytes, and limiting the file size. Parsed
 * rows or whole files go in, and a table or a refusal message comes out. The refusal texts are
 * compared word for word, so a change of wording must be made here too. The size limit is checked
 * on bytes in memory, on files on disk and on a bare number.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/catalogue/import_file.h"
#include "app/catalogue/import_table.h"
#include "tests/catalogue/test_support.h"
#include "tests/catalogue/zip_writer.h"

namespace tessaro {
namespace {

using test::importRefusalOf;
using Keys = std::vector<std::string>;

// The second argument is the column's index from 0, used only when the header gives no usable key:
// an empty header at index 3 becomes column4. Lower-casing comes before the filter to ASCII
// letters and digits, otherwise the Kelvin sign would be dropped instead of becoming k.
TEST(HeaderKeys, NormaliseToLettersAndDigits) {
    EXPECT_EQ(normaliseHeader("Unit Price", 0), "unitprice");
    EXPECT_EQ(normaliseHeader("  Tax %  ", 0), "tax");
    EXPECT_EQ(normaliseHeader("Prix unitaire (€)", 0), "prixunitaire");
    EXPECT_EQ(normaliseHeader("Café", 0), "caf");
    EXPECT_EQ(normaliseHeader("\xE2\x84\xAA"
                              "g",
                              0),
              "kg");  // the Kelvin sign lower-cases to k
    EXPECT_EQ(normaliseHeader("", 3), "column4");
    EXPECT_EQ(normaliseHeader("価格", 0), "column1");
    // "prototype" and "constructor" are reserved and replaced by a numbered key. The underscore
    // sets column_2 apart from column2, the key of an empty second header.
    EXPECT_EQ(normaliseHeader("Prototype", 1), "column_2");
    EXPECT_EQ(normaliseHeader("constructor", 4), "column_5");
    EXPECT_EQ(normaliseHeader("__proto__", 0), "proto");  // underscores are removed before the check
}

TEST(HeaderKeys, AreUniqueEvenAfterSuffixing) {
    EXPECT_EQ(makeHeaderKeys({"Price", "Price", "price"}), (Keys{"price", "price_2", "price_3"}));
    EXPECT_EQ(makeHeaderKeys({"Name", "", "SKU", ""}), (Keys{"name", "column2", "sku", "column4"}));
    // "Prototype" at index 1 becomes column_2, the very key the second "Column" would get as its
    // suffix. That suffix is therefore raised until the key is free, giving column_3.
    EXPECT_EQ(makeHeaderKeys({"Column", "Prototype", "Column"}), (Keys{"column", "column_2", "column_3"}));
    EXPECT_EQ(makeHeaderKeys({"Column", "Column", "Prototype", "Column"}),
              (Keys{"column", "column_2", "column_3", "column_4"}));
}

// Builds the sparse form that the parser produces: the width counts each cell, but only cells with
// text are stored.
SheetRows rowsOf(const std::vector<std::vector<std::string>>& dense) {
    SheetRows rows;
    for (const auto& cells : dense) {
        SheetRow row;
        row.width = cells.size();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (!cells[c].empty()) row.add(c, cells[c]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST(BuildImportTable, NumbersRowsAndTrimsCells) {
    const ImportTable table = buildImportTable(rowsOf(
        {{" Name ", "Price", ""}, {" Pen ", "1.50", "x", "beyond"}, {"", "", "", "only beyond"}, {"Ink"}}));
    EXPECT_EQ(table.header, (Keys{"Name", "Price", ""}));
    EXPECT_EQ(table.keys, (Keys{"name", "price", "column3"}));
    ASSERT_EQ(table.rows.size(), 3u);
    // The header is row 1, so data starts at 2, as a user sees it in a spreadsheet.
    EXPECT_EQ(table.rows[0].rowNumber, 2);
    EXPECT_EQ(table.rows[0].value("name"), "Pen");
    EXPECT_EQ(table.rows[0].value("column3"), "x");
    // An unknown key reads as empty text, the same as a cell the row does not have, so callers
    // need no check first.
    EXPECT_EQ(table.rows[0].value("nosuchkey"), "");
    // a row with text only beyond the header still takes a number
    EXPECT_EQ(table.rows[1].rowNumber, 3);
    EXPECT_EQ(table.rows[1].value("name"), "");
    EXPECT_EQ(table.rows[2].rowNumber, 4);
    EXPECT_EQ(table.rows[2].value("name"), "Ink");
    EXPECT_EQ(table.rows[2].value("price"), "");
}

TEST(BuildImportTable, NeedsAHeaderAndADataRow) {
    EXPECT_EQ(importRefusalOf([] {
                  buildImportTable(rowsOf({{"Name", "Price"}}));
              }),
              "The file needs a header row and at least one data row.");
    EXPECT_EQ(importRefusalOf([] { buildImportTable({}); }),
              "The file needs a header row and at least one data row.");
}

// The content decides before the name does: a workbook called data.csv is still read as a
// workbook. "PKG,Price" shows that the letters PK alone do not make an archive. The 22 bytes of
// the last case are a ZIP end record with no entries; the message proves that they reached the
// workbook reader.
TEST(ParseImportFile, ChoosesTheReaderAndRefusesWithTheRightMessages) {
    const std::string book = test::workbook({R"(<row><c t="inlineStr"><is><t>Name</t></is></c></row>)"
                                             R"(<row><c t="inlineStr"><is><t>Book</t></is></c></row>)",
                                             {},
                                             {},
                                             {}});
    EXPECT_EQ(parseImportFile(book, "data.csv").rows.at(0).value("name"), "Book");
    EXPECT_EQ(parseImportFile(book, "ITEMS.XLSX").rows.at(0).value("name"), "Book");
    EXPECT_EQ(parseImportFile("PKG,Price\nBox,3\n", "items.csv").rows.at(0).value("pkg"), "Box");
    EXPECT_EQ(parseImportFile("Name\nPen\n", "s").rows.at(0).value("name"), "Pen");
    // an empty archive is still an archive
    EXPECT_EQ(importRefusalOf(
                  [] { parseImportFile(std::string("PK\x05\x06", 4) + std::string(18, '\0'), "a.csv"); }),
              "The XLSX file is missing xl/workbook.xml.");
}

TEST(ParseImportFile, Refusals) {
    struct Case {
        std::string bytes;
        std::string name;
        const char* message;
    };
    // 15728641 is 15 * 1024 * 1024 + 1, one byte over the limit. The .XLS and .xlsm cases hold
    // readable CSV text, so there it is the name that causes the refusal, in any letter case.
    const std::vector<Case> cases = {
        {"", "items.csv", "The file is empty."},
        {std::string(15728641, ' '), "items.csv", "The file is larger than 15 MB."},
        {"Name\nPen\n", "old.XLS", "Old .xls files are not supported. Save the file as .xlsx or .csv."},
        {"Name\nPen\n", "book.xlsm", "This XLSX file is not a valid ZIP-based workbook."},
        {"Name,Price\n", "items.txt", "The file needs a header row and at least one data row."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(importRefusalOf([&] { parseImportFile(c.bytes, c.name); }), c.message) << c.name;
}

TEST(ParseImportFile, Reads15MiBExactly) {
    std::string bytes = "Name\nPen";
    // The padding becomes part of the last cell and is trimmed away, so the file reaches the limit
    // without changing the value.
    bytes.resize(15728640, ' ');
    EXPECT_EQ(parseImportFile(bytes, "items.txt").rows.at(0).value("name"), "Pen");
}

class ImportFileOnDisk : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from deleting each other's
        // files.
        dir_ = std::filesystem::temp_directory_path() / ("tessaro-import-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes a short valid text and then stretches the file to the exact size, so no large buffer
    // is needed.
    std::filesystem::path fileOfSize(const char* name, std::uintmax_t size) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << "Name\nPen\n";
        std::filesystem::resize_file(path, size);
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(ImportFileOnDisk, ReadsUpTo15MBAndRefusesLargerFilesUnread) {
    EXPECT_EQ(readImportFile(fileOfSize("fits.csv", 15728640)).size(), 15728640u);
    EXPECT_EQ(importRefusalOf([&] { readImportFile(fileOfSize("big.csv", 15728641)); }),
              "The file is larger than 15 MB.");
    // A missing file raises a std::runtime_error, or a type derived from it, instead of returning
    // empty bytes that would look like an empty file.
    EXPECT_THROW(readImportFile(dir_ / "absent.csv"), std::runtime_error);
}

// A size that is not known passes here, so this check alone does not enforce the limit.
TEST(ImportFileSize, UnknownSizePassesKnownSizeIsChecked) {
    EXPECT_NO_THROW(checkImportFileSize(std::nullopt));
    EXPECT_NO_THROW(checkImportFileSize(15728640));
    EXPECT_EQ(importRefusalOf([] { checkImportFileSize(15728641); }), "The file is larger than 15 MB.");
}

}  // namespace
}  // namespace tessaro
