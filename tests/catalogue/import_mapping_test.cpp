/*
 * These tests cover how a parsed table becomes catalogue items: recognising columns by header,
 * reading minutes and amounts, finding the item a row refers to, and adding or updating it. Small
 * CSV texts pass through the real parser and table builder, so quoting, trimming and row numbering
 * apply here too. The column and cell tests call the mapping functions directly. The later tests
 * run a whole import through a DataService and check both the returned result and the stored data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/catalogue/delimited_text.h"
#include "app/catalogue/import_mapping.h"
#include "app/data/data_service.h"
#include "tests/catalogue/items_fixture.h"

namespace tessaro {
namespace {

using test::addItem;
using test::ItemSeed;

// The text needs a header and at least one data row, or buildImportTable refuses it. A cell with a
// decimal comma must be quoted, or it splits in two.
ImportTable tableOf(const std::string& csv) {
    return buildImportTable(parseCsv(csv));
}

TEST(MatchImportColumns, RecognisesHeadersByTheirAliases) {
    struct Case {
        const char* header;
        ImportField field;
        bool recognised;
    };
    // Headers are compared after normalising, so "Tax_Rate" and "Selling-Price" lose their
    // punctuation. The whole key has to match: "Price (USD)" becomes priceusd and "Taxes" stays
    // taxes, and neither is taken as the shorter word it begins with.
    const Case cases[] = {
        {"Tax %", ImportField::tax, true},           {"VAT %", ImportField::tax, true},
        {"Tax_Rate", ImportField::tax, true},        {"Price (USD)", ImportField::price, false},
        {"Selling-Price", ImportField::price, true}, {"Description", ImportField::name, true},
        {"MRP", ImportField::price, true},           {"EAN 13", ImportField::barcode, true},
        {"Re.Order Level", ImportField::low, true},  {"Duration (min)", ImportField::minutes, true},
        {"On\u00A0hand", ImportField::stock, true},  // any white space goes
        {"Taxes", ImportField::tax, false},
    };
    for (const auto& c : cases) {
        // The tested header is put second, behind one that no field claims, so a match cannot come
        // from its position. The row x,y is there because a table needs data.
        const ImportColumnMap map = matchImportColumns(tableOf(std::string("Other,") + c.header + "\nx,y\n"));
        EXPECT_EQ(map[c.field].has_value(), c.recognised) << c.header;
    }
}

TEST(MatchImportColumns, TheFirstMatchingColumnWinsAndEmptyHeadersUseTheirKey) {
    // "Item" and "Name" both fit the name field, and "Price" and "Sale Price" both fit the price;
    // the leftmost wins each time. No header fits the cost, so that field stays unset rather than
    // pointing at some default column.
    const ImportTable table = tableOf("Item,Name,Price,Sale Price,,Code\nA,B,1,2,3,4\n");
    const ImportColumnMap map = matchImportColumns(table);
    EXPECT_EQ(map[ImportField::name], "item");
    EXPECT_EQ(map[ImportField::price], "price");
    EXPECT_EQ(map[ImportField::sku], "code");
    EXPECT_FALSE(map[ImportField::cost]);

    // An empty header is keyed column5; with the key "time" from a header of only symbols nothing else
    // applies, but a header "Time" is the minutes column.
    EXPECT_EQ(matchImportColumns(tableOf("Name,Price,Time\na,1,2\n"))[ImportField::minutes], "time");
}

// Products are tried one after another, and each is compared by barcode and by SKU before the next
// is looked at. The earliest product that fits by either wins, so a barcode does not outrank a
// SKU. The name is used only for a fee row without a barcode match, and only against fee items.
TEST(FindExistingProduct, FirstMatchWinsProductByProduct) {
    DataSet data;
    addItem(data, {"p1", "First"}).sku = "AB-1";
    addItem(data, {"p2", "Second"}).barcode = "111";
    addItem(data, {"p3", "Transport", true}).barcode = "";
    addItem(data, {"p4", "Hidden", false, 0, {}, true, false}).barcode = "999";
    addItem(data, {"p5", "transport", true});
    addItem(data, {"p6", "Shop transport"}).barcode = "222";
    Product& both = addItem(data, {"p7", "Late"});
    both.barcode = "333";
    both.sku = "late";
    const ProductIndex index(data.products);

    struct Case {
        const char* name;
        const char* barcode;
        const char* sku;
        const char* itemName;
        bool feeRow;
        const char* expected;  // id, or "" for none
    };
    // With barcode 111 and SKU AB-1, p2 fits by barcode, but p1 comes earlier and fits by SKU, so
    // p1 is returned. Empty codes match nothing, although p3 has an empty barcode too. The barcode
    // "111 " fails because the lookup does not trim; in an import, buildImportTable has already
    // trimmed the cells.
    const Case cases[] = {
        {"by barcode", "111", "", "x", false, "p2"},
        {"by sku ignoring case", "", "ab-1", "x", false, "p1"},
        {"an earlier sku match wins over a later barcode match", "111", "AB-1", "x", false, "p1"},
        {"an earlier barcode match wins over a later sku match", "111", "LATE", "x", false, "p2"},
        {"barcode is exact", "111 ", "", "x", false, ""},
        {"a hidden item matches", "999", "", "x", false, "p4"},
        {"a fee row by name ignoring case, the first fee item", "", "", "TRANSPORT", true, "p3"},
        {"a shop row never matches by name", "", "", "Transport", false, ""},
        {"a fee row with a barcode does not match by name", "555", "", "Transport", true, ""},
        {"a shop item is never matched by name", "", "", "Shop transport", true, ""},
        {"nothing", "000", "zz", "nobody", false, ""},
    };
    for (const auto& c : cases) {
        const Product* found = index.findExistingProduct(c.barcode, c.sku, c.itemName, c.feeRow);
        EXPECT_EQ(found ? found->id : "", c.expected) << c.name;
    }
}

// A cell is read as a number first, then as hours and minutes, and only then by its digits. The
// order matters: "45.0" read by digits would be 450, and "-5" would lose its sign.
TEST(ImportMinutes, DecimalNumbersRoundHoursAndMinutesCountAndOtherTextsKeepTheirDigits) {
    struct Case {
        const char* cell;
        std::int64_t minutes;
    };
    // "0:44:30" is 44.5 minutes and rounds up to 45, while "0:44:29" rounds down to 44. The
    // minutes part needs two digits below 60, so "1:75" and "1:5" fall through to their digits,
    // 175 and 15. Text without digits gives 0.
    const Case cases[] = {
        {"45", 45},
        {"45.0", 45},
        {"44.5", 45},
        {" 30 ", 30},
        {"1e2", 100},
        {"-5", -5},
        {"45 min", 45},
        {"", 0},
        {"none", 0},
        {"0", 0},
        // Hours and minutes, with seconds rounded: read as digits "1:30" was 130.
        {"1:30", 90},
        {" 0:45 ", 45},
        {"2:05", 125},
        {"1:30:00", 90},
        {"0:44:30", 45},
        {"0:44:29", 44},
        // Not hours and minutes: the digits, as any other text.
        {"1:75", 175},
        {"1:5", 15},
    };
    for (const auto& c : cases) EXPECT_EQ(importMinutes(c.cell), c.minutes) << c.cell;
}

// Number cells read as the till and the forms read typed amounts: "," or "." may be the decimal mark, and
// the only comma before three digits groups thousands as the file's writer grouped them.
TEST(ImportNumber, ReadsCellsAsTypedAmounts) {
    struct Case {
        const char* cell;
        std::optional<double> value;
    };
    // When both marks occur, the last one is the decimal mark: "1.234,50" and "1,234.50" are both
    // 1234.5. A lone comma is decimal in "1,5" but groups thousands in "1,500". Mixed marks that
    // fit neither pattern give no value, and so does "NaN", which common number parsers would
    // accept.
    const Case cases[] = {
        {"1,5", 1.5},
        {"12,50", 12.5},
        {"1.234,50", 1234.5},
        {"1,234.50", 1234.5},
        {"1.234.567,5", 1234567.5},
        {"1,500", 1500},
        {"1,234,567", 1234567},
        {"-2,5", -2.5},
        {"7.5", 7.5},
        {"150", 150},
        {"0", 0},
        {"1e3", 1000},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,2.3,4", std::nullopt},
        {"NaN", std::nullopt},
    };
    // Exact comparison works because the expected values are whole numbers or halves, which a
    // double holds without error.
    for (const auto& c : cases) EXPECT_EQ(importNumber(c.cell), c.value) << c.cell;
}

TEST(MapImportRows, NumberCellsReadAsTypedAmounts) {
    struct Case {
        const char* row;  // name, price, cost, stock, tax, low stock
        std::int64_t price, cost;
        double stock;
        std::optional<double> tax, low;
    };
    // Prices and costs are stored in hundredths, so 1,5 becomes 150. A lone dot is always decimal,
    // which makes a low-stock cell of "1.000" equal 1 while "1,000" equals 1000. In binary, 0.285
    // * 100 falls just under 28.5, so rounding that product would give 28 instead of the expected
    // 29; 0.145 has the same trap. Unreadable cost and stock cells become 0, but unreadable tax
    // and low-stock cells stay unset.
    const Case cases[] = {
        {"Pen,\"1,5\",\"0,75\",\"1,5\",\"7,5 %\",\"2,5\"", 150, 75, 1.5, 7.5, 2.5},
        {"Pen,\"1.234,50\",\"1.000,25\",\"1.234,5\",\"16,0%\",\"1.000\"", 123450, 100025, 1234.5, 16, 1},
        {"Pen,\"1,234.50\",\"1,000.25\",\"1,234.5\",16%,\"1,000\"", 123450, 100025, 1234.5, 16, 1000},
        {"Pen,\"1,500\",2,\"1,500\",150,3", 150000, 200, 1500, 150, 3},
        {"Pen,0.285,0.145,-3,,", 29, 15, -3, std::nullopt, std::nullopt},
        {"Pen,1,x,x,x,x", 100, 0, 0, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const ImportResult result =
            mapImportRows(tableOf(std::string("Name,Price,Cost,Stock,Tax,Low stock\n") + c.row + "\n"), {},
                          kDefaultCurrency);
        // This has to stop the test, since front() on an empty list is undefined.
        ASSERT_EQ(result.products.size(), 1u) << c.row;
        const Product& p = result.products.front();
        EXPECT_EQ(p.price, c.price) << c.row;
        EXPECT_EQ(p.cost, c.cost) << c.row;
        EXPECT_DOUBLE_EQ(p.stock, c.stock) << c.row;
        EXPECT_EQ(p.taxRate, c.tax) << c.row;
        EXPECT_EQ(p.lowStockAt, c.low) << c.row;
    }
}

struct Imported {
    ImportResult result;
    DataSet data;
};

// Runs one import on its own copy of the data and returns that copy as the import left it, next to
// the result. The caller's data set is not changed unless it was moved in.
Imported importInto(DataSet data, const std::string& csv) {
    DataService service(data);
    ImportResult result = importProducts(service, tableOf(csv), kDefaultCurrency);
    // products.json is written whatever the file held.
    const DocRefs touched = service.takeTouched();
    // The helper returns a value, so it cannot use ASSERT_EQ, which leaves the function with a
    // plain return. The test for an empty list keeps front() valid when the expectation fails.
    EXPECT_EQ(touched.size(), 1u);
    if (!touched.empty()) {
        EXPECT_EQ(touched.front().docName(), "products.json");
    }
    return {std::move(result), std::move(data)};
}

TEST(MapImportRows, MakesNewItemsFromRows) {
    const auto [result, data] =
        importInto({},
                   "Description,MRP,Cost,Stock,Barcode,Tax %,Unit,Reorder,Category,SKU\n"
                   "Pen,\"1,234.50\",2.5,\"1,5\",5012345678900.0,16 %,box,3,Stationery,P-1\n"
                   "Ruler,1,,abc,,150,,,,\n");
    // The empty and unreadable cells of "Ruler" raise no message. Only a missing name or price
    // keeps a row out.
    EXPECT_EQ(result.added, 2u);
    EXPECT_EQ(result.updated, 0u);
    EXPECT_TRUE(result.messages.empty());
    ASSERT_EQ(result.products.size(), 2u);
    const Product& pen = result.products[0];
    EXPECT_EQ(pen.name, "Pen");
    EXPECT_EQ(pen.price, 123450);
    EXPECT_EQ(pen.cost, 250);
    EXPECT_DOUBLE_EQ(pen.stock, 1.5);  // a decimal comma, as typed at the till
    // The cell reads 5012345678900.0, the way a number cell may be written out; the trailing .0
    // must go, or a scanned barcode would not match.
    EXPECT_EQ(pen.barcode, "5012345678900");
    EXPECT_EQ(pen.taxRate, 16);
    EXPECT_EQ(pen.unit, "box");
    EXPECT_EQ(pen.lowStockAt, 3);
    EXPECT_EQ(pen.category, "Stationery");
    EXPECT_EQ(pen.sku, "P-1");
    EXPECT_TRUE(pen.trackStock);
    EXPECT_FALSE(pen.isService);
    const Product& ruler = result.products[1];
    EXPECT_EQ(ruler.cost, 0);
    EXPECT_DOUBLE_EQ(ruler.stock, 0);
    EXPECT_EQ(ruler.taxRate, 150);  // outside 0 to 100 is kept here
    EXPECT_EQ(ruler.unit, "pc");
    EXPECT_FALSE(ruler.lowStockAt);
    ASSERT_EQ(data.products.size(), 2u);
    // The returned products equal the stored ones, so a caller can show the result without reading
    // the data again.
    EXPECT_EQ(data.products.begin()->second, pen);
}

// A row with minutes above 0 becomes a fee item; "Book" has an empty minutes cell, counts as 0 and
// stays a shop item with its stock of 4. "LESSON" has no barcode or SKU, so it finds the stored
// "Lesson" by name, takes over the new spelling and keeps its id. Five rows therefore add four
// items and update one.
TEST(MapImportRows, FeeRowsByMinutes) {
    DataSet start;
    addItem(start, {"lesson", "Lesson", true}).duration = 30;
    const auto [result, data] = importInto(std::move(start),
                                           "Service,Price,Minutes,Stock\n"
                                           "Swim class,10,45 min,9\n"
                                           "Exam,5,1:30,\n"
                                           "Tour,5,60.0,\n"
                                           "LESSON,7,20,\n"
                                           "Book,3,,4\n");
    ASSERT_EQ(result.products.size(), 5u);
    const auto& swim = result.products[0];
    EXPECT_TRUE(swim.isService);
    EXPECT_FALSE(swim.trackStock);
    EXPECT_EQ(swim.duration, 45);
    EXPECT_DOUBLE_EQ(swim.stock, 0);             // a fee item takes no stock
    EXPECT_EQ(result.products[1].duration, 90);  // 1:30
    EXPECT_EQ(result.products[2].duration, 60);  // never 600
    EXPECT_EQ(result.products[3].id, "lesson");
    EXPECT_EQ(result.products[3].duration, 20);
    EXPECT_EQ(result.products[3].name, "LESSON");
    EXPECT_FALSE(result.products[4].isService);
    EXPECT_DOUBLE_EQ(result.products[4].stock, 4);
    EXPECT_EQ(result.added, 4u);
    EXPECT_EQ(result.updated, 1u);
    EXPECT_EQ(data.products.size(), 5u);
    EXPECT_EQ(data.products.begin()->first, "lesson");  // updated in its place
}

// A column the file lacks leaves the stored field alone, whereas a column that is present with an
// empty cell sets cost or stock to 0. Each file matches the stored item by barcode 123.
TEST(MapImportRows, UpdatesKeepWhatTheFileLeavesOpen) {
    struct Case {
        const char* name;
        const char* csv;
        std::int64_t cost;
        double stock;
    };
    const Case cases[] = {
        // Without a cost column the stored cost stays: profit figures rest on it.
        {"no cost column keeps the cost", "Barcode,Name,Price\n123,Pen,2\n", 77, 8},
        {"an empty cost cell sets 0", "Barcode,Name,Price,Cost\n123,Pen,2,\n", 0, 8},
        {"a cost cell sets it", "Barcode,Name,Price,Cost\n123,Pen,2,1.10\n", 110, 8},
        {"an empty stock cell sets 0", "Barcode,Name,Price,Qty\n123,Pen,2,\n", 77, 0},
    };
    for (const auto& c : cases) {
        DataSet start;
        // The seed sets stock 8, low-stock level 2, hidden and cost 77. These differ from what a
        // new item would get, so a field that was reset instead of kept shows up.
        Product& pen = addItem(start, {"pen", "Old pen", false, 8, 2.0, true, false, 77});
        pen.barcode = "123";
        pen.sku = "OLD";
        pen.category = "Stationery";
        pen.taxRate = 5;
        pen.unit = "box";
        const auto [result, data] = importInto(std::move(start), c.csv);
        EXPECT_EQ(result.updated, 1u) << c.name;
        const Product& stored = *data.products.find("pen");
        EXPECT_EQ(stored.name, "Pen") << c.name;
        EXPECT_EQ(stored.price, 200) << c.name;
        EXPECT_EQ(stored.cost, c.cost) << c.name;
        EXPECT_DOUBLE_EQ(stored.stock, c.stock) << c.name;
        EXPECT_EQ(stored.sku, "OLD") << c.name;
        EXPECT_EQ(stored.category, "Stationery") << c.name;
        EXPECT_EQ(stored.unit, "box") << c.name;
        EXPECT_EQ(stored.taxRate, 5) << c.name;
        EXPECT_EQ(stored.lowStockAt, 2) << c.name;
        EXPECT_FALSE(stored.active) << c.name;  // a hidden item stays hidden
    }
}

// Rows are matched against the items that existed before the import. The two rows with barcode 9
// therefore add two items, while both rows with barcode 1 update the same stored item and the
// later one decides its name. The count of updates is a count of rows, not of items.
TEST(MapImportRows, RowsOfTheSameFileNeverMatchEachOther) {
    DataSet start;
    addItem(start, {"pen", "Pen"}).barcode = "1";
    const auto [result, data] =
        importInto(std::move(start), "Barcode,Name,Price\n9,A,1\n9,B,2\n1,Pen 2,3\n1,Pen 3,4\n");
    EXPECT_EQ(result.added, 2u);
    EXPECT_EQ(result.updated, 2u);
    EXPECT_EQ(data.products.size(), 3u);
    EXPECT_EQ(data.products.find("pen")->name, "Pen 3");
}

// A missing, negative or unreadable price gives a message and no item. The row without a name is
// passed over silently but still takes number 3, so "Ink" is reported as row 4.
TEST(MapImportRows, ReportsRowsWithoutAValidPriceAndSkipsNamelessOnes) {
    const auto [result, data] = importInto({},
                                           "Name,Price\n"
                                           "Pen,abc\n"
                                           ",5\n"
                                           "Ink,-1\n"
                                           "Cap,\n"
                                           "Box,2\n");
    EXPECT_EQ(result.added, 1u);
    ASSERT_EQ(result.messages.size(), 3u);
    // The text keeps its placeholders and the values travel separately, the row number first and
    // the name second.
    EXPECT_EQ(result.messages[0],
              (ImportMessage{"Row {row}: \"{name}\" has no valid price.", {{"row", 2}, {"name", "Pen"}}}));
    EXPECT_EQ(result.messages[1].args[0].second, PlaceholderValue(4));
    EXPECT_EQ(result.messages[2].args[1].second, PlaceholderValue("Cap"));
}

TEST(MapImportRows, ATableWithoutNameOrPriceStoresNothing) {
    // The second file does have a price column to the eye, but "Price (USD)" is not a recognised
    // header, so it is refused like the file without one. The stored item must survive, and a
    // single message covers the whole file.
    for (const char* csv : {"Name,Cost\nPen,1\n", "Price (USD),Name\n1,Pen\n"}) {
        DataSet start;
        addItem(start, {"pen", "Pen"});
        const auto [result, data] = importInto(std::move(start), csv);
        EXPECT_TRUE(result.products.empty()) << csv;
        EXPECT_EQ(result.added + result.updated, 0u) << csv;
        ASSERT_EQ(result.messages.size(), 1u) << csv;
        EXPECT_EQ(result.messages[0].text, "The file needs at least a name column and a price column.");
        EXPECT_EQ(data.products.size(), 1u);
    }
}

}  // namespace
}  // namespace tessaro
