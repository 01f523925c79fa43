/*
 * Checks the CSV export from the single cell up to the product list. csvCell turns one typed value
 * into text, buildCsv joins cells into rows behind a UTF-8 byte order mark, and buildProductsCsv
 * fills those rows from the stored items. The expected texts are compared byte for byte, so a
 * change in number format, quoting or line ends shows up here.
 */
#include "app/catalogue/csv.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(CsvCellTest, WritesEachKindOfValue) {
    struct Case {
        const char* name;
        CsvValue value;
        std::string expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Reals keep a decimal point, so 5.0 stays distinct from a whole 5, and turn to exponent form
    // from 1e21 up and for very small values such as 1.5e-7. Text that a spreadsheet could read as
    // a formula gets a leading apostrophe, unless a leading sign begins a complete number: -5.00
    // stays, -1e does not. The apostrophe is added before quoting, so it ends up inside the
    // quotes.
    const std::vector<Case> cases = {
        {"nothing", std::monostate{}, ""},
        {"whole 0", std::int64_t{0}, "0"},
        {"whole negative", std::int64_t{-42}, "-42"},
        {"real 5", 5.0, "5.0"},
        {"real 0.5", 0.5, "0.5"},
        {"real 12.25", 12.25, "12.25"},
        {"real 7.5", 7.5, "7.5"},
        {"real 0", 0.0, "0.0"},
        {"real -0", -0.0, "-0.0"},
        {"real 0.1", 0.1, "0.1"},
        {"real 1e-6", 1e-6, "0.000001"},
        {"real 1.5e-7", 1.5e-7, "1.5e-7"},
        {"real 1e21", 1e21, "1e+21"},
        {"real just below 1e21", 123456789012345680000.0, "123456789012345680000.0"},
        {"real -2.5e22", -2.5e22, "-2.5e+22"},
        {"NaN", nan, ""},
        {"infinity", inf, ""},
        {"-infinity", -inf, ""},
        {"plain text", std::string("Pen"), "Pen"},
        {"empty text", std::string(""), ""},
        {"comma", std::string("Pens, blue"), "\"Pens, blue\""},
        {"quote", std::string("5\" ruler"), "\"5\"\" ruler\""},
        {"line break", std::string("a\nb"), "\"a\nb\""},
        {"quotes at both ends and inside", std::string("\"a\"b\""), "\"\"\"a\"\"b\"\"\""},
        {"formula with quotes", std::string("=\"x\""), "\"'=\"\"x\"\"\""},
        {"formula", std::string("=SUM(A1)"), "'=SUM(A1)"},
        {"formula with a comma: the apostrophe goes inside the quotes", std::string("=A1,B1"), "\"'=A1,B1\""},
        {"at sign", std::string("@cmd"), "'@cmd"},
        {"minus and letters", std::string("-x"), "'-x"},
        {"plus and letters", std::string("+cmd"), "'+cmd"},
        {"tab", std::string("\tx"), "'\tx"},
        {"carriage return", std::string("\rx"), "\"'\rx\""},
        {"negative money text", std::string("-5.00"), "-5.00"},
        {"plus number", std::string("+3"), "+3"},
        {"exponent number", std::string("-1.5e-3"), "-1.5e-3"},
        {"signed NaN word", std::string("-NaN"), "-NaN"},
        {"signed Infinity word", std::string("+Infinity"), "+Infinity"},
        {"point and fraction alone", std::string("-.5"), "-.5"},
        {"minus alone", std::string("-"), "'-"},
        {"exponent without digits", std::string("-1e"), "'-1e"},
        {"a number in the middle is not at the start", std::string("a=1"), "a=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(csvCell(c.value), c.expected);
    }
}

TEST(BuildCsvTest, MarksTheBytesAndEndsEveryRowWithLf) {
    // The mark is a separate literal because a hex escape takes in as many hex digits as follow,
    // and the A of the header would become part of it.
    EXPECT_EQ(buildCsv({std::string("A"), std::string("B")}, {}),
              "\xEF\xBB\xBF"
              "A,B\n");
    // Rows are written as they are, not padded to the header: the empty row gives a bare line end,
    // and the three-cell row ends in a comma for its empty last cell.
    EXPECT_EQ(buildCsv({std::string("A"), std::string("B")},
                       {{std::string("x")}, {}, {std::int64_t{1}, 2.0, std::monostate{}}}),
              "\xEF\xBB\xBF"
              "A,B\nx\n\n1,2.0,\n");
}

TEST(ProductsCsvTest, WritesEveryItemWithItsTwelveCells) {
    OrderedMap<Product> products;
    EXPECT_EQ(buildProductsCsv(products, kDefaultCurrency),
              "\xEF\xBB\xBF"
              "Name,Minutes,SKU,Barcode,Category,Unit,Price,Cost,Tax %,Stock,Low stock at,Active\n");

    Product pen("Pen, blue", 150);
    pen.sku = "P-1";
    pen.barcode = "0123";
    pen.category = "Stationery";
    pen.cost = 80;
    pen.taxRate = 18;
    pen.stock = 12;
    pen.lowStockAt = 2.5;
    Product fee("=Trip", 10000);
    fee.isService = true;
    fee.trackStock = false;
    fee.taxRate = 7.5;
    fee.active = false;
    Product lesson("Lesson", 2000);
    lesson.isService = true;
    lesson.duration = 45;
    lesson.unit = "h";
    products.put(pen.id, pen);
    products.put(fee.id, fee);
    products.put(lesson.id, lesson);
    const std::string csv = buildProductsCsv(products, kDefaultCurrency);
    // Minutes are blank for the pen, which is no service, but 0 for the fee, a service without a
    // duration. A missing tax rate or low-stock level leaves a blank cell, not a 0. Tax is written
    // as a real (18.0), while a whole stock count has no decimals (12). Rows follow the order in
    // which the items were put.
    const std::string expected =
        "\xEF\xBB\xBF"
        "Name,Minutes,SKU,Barcode,Category,Unit,Price,Cost,Tax %,Stock,Low stock at,Active\n"
        "\"Pen, blue\",,P-1,0123,Stationery,pc,1.50,0.80,18.0,12,2.5,yes\n"
        "'=Trip,0,,,,pc,100.00,0.00,7.5,0,,no\n"
        "Lesson,45,,,,h,20.00,0.00,,0,,yes\n";
    EXPECT_EQ(csv, expected);
}

}  // namespace
}  // namespace tessaro
