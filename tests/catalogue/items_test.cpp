/*
 * Checks the rules behind the item list: which items are listed, which count as low on stock, the
 * totals and the texts shown. Three tests read the same small catalogue, which mixes fee and shop
 * items with hidden and untracked ones, so that there are items the rules must leave out.
 * catalogue() builds new data on every call, so a test may change its stock without disturbing
 * another.
 */
#include "app/catalogue/items.h"

#include <gtest/gtest.h>

#include "tests/catalogue/items_fixture.h"

namespace tessaro {
namespace {

using test::addItem;
using test::ItemSeed;

// Fee item "Admission", shop items "Book" (low), "Pen" (plenty), "Ruler" (not tracked, stock 0), hidden
// "Old map" (low) and fee item "Bus" (not tracked).
DataSet catalogue() {
    DataSet data;
    // Items without a level of their own use this one: Book at 2 is low against 5. Pen has its own
    // level of 10 and is well above it at 40.
    data.settings.lowStockDefault = 5;
    addItem(data, {"f1", "Admission", true, 0, {}, false});
    addItem(data, {"s1", "Book", false, 2, {}, true, true, 250});
    addItem(data, {"s2", "Pen", false, 40, 10.0, true, true, 10});
    addItem(data, {"s3", "Ruler", false, 0, {}, false});
    addItem(data, {"s4", "Old map", false, 1, {}, true, false, 1000});
    addItem(data, {"f2", "Bus", true, 0, {}, false});
    return data;
}

std::vector<std::string> namesOf(const std::vector<const Product*>& items) {
    std::vector<std::string> names;
    for (const Product* p : items) names.push_back(p->name);
    return names;
}

TEST(ListedItems, SearchThenLowStockAndKindFilters) {
    const DataSet data = catalogue();
    using Names = std::vector<std::string>;
    // The filter's parts rather than an ItemFilter: GCC 12 at -O3 takes the texts of such a table's filters
    // for uninitialised.
    struct Case {
        const char* search;
        bool lowOnly;
        std::optional<bool> kind;
        Names names;
    };
    // The names come back in alphabetical order, not in the order added. The low stock filter
    // keeps Book alone, and combined with fee items it leaves nothing.
    const Case cases[] = {
        {"", false, std::nullopt, {"Admission", "Book", "Bus", "Pen", "Ruler"}},  // hidden never listed
        {"", false, true, {"Admission", "Bus"}},
        {"", false, false, {"Book", "Pen", "Ruler"}},
        {"", true, std::nullopt, {"Book"}},
        {"", true, true, {}},
        {"b", false, std::nullopt, {"Book", "Bus"}},
        {"map", false, std::nullopt, {}},
        {"zzz", false, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const ItemFilter filter{c.search, c.lowOnly, c.kind};
        EXPECT_EQ(namesOf(listedItems(data, filter)), c.names) << c.search << c.lowOnly;
    }
}

TEST(LowStockChip, CountsTheWholeCatalogueAndStaysWhileItsFilterIsOn) {
    DataSet data = catalogue();
    EXPECT_EQ(lowStockCount(data), 1u);  // Book; the hidden map and untracked items do not count
    // 9 is above the default level of 5, so the one low item drops out of the count.
    data.products.find("s1")->stock = 9;
    EXPECT_EQ(lowStockCount(data), 0u);
    struct Case {
        std::size_t low;
        bool lowOnly;
        bool shown;
    };
    // In the last row nothing is low but the filter is on. The chip must stay, or the list would
    // be filtered with no chip to show for it.
    const Case cases[] = {{0, false, false}, {1, false, true}, {3, true, true}, {0, true, true}};
    for (const auto& c : cases) EXPECT_EQ(showLowStockChip(c.low, c.lowOnly), c.shown) << c.low << c.lowOnly;
}

TEST(ItemFigures, CountActiveItemsOfEachKindAndTheStockValue) {
    const ItemFigures figures = itemFigures(catalogue());
    EXPECT_EQ(figures.feeItems, 2u);
    EXPECT_EQ(figures.shopItems, 3u);
    // Book gives 500 and Pen 400; Ruler has no stock to value.
    EXPECT_EQ(figures.stockValue, 2 * 250 + 40 * 10);  // the hidden map adds nothing
    EXPECT_EQ(itemFigures(DataSet{}).stockValue, 0);
}

TEST(FiguresLine, StockValueOnlyAboveZero) {
    struct Case {
        ItemFigures figures;
        const char* line;
    };
    // A missing value means the sum is too large to show, and the line says so in words. Zero and
    // negative values drop the part entirely.
    const Case cases[] = {
        {{0, 0, 0}, "0 fee items \u00B7 0 shop items"},
        {{2, 3, 90000}, "2 fee items \u00B7 3 shop items \u00B7 stock value at cost \u2066$900.00\u2069"},
        {{1, 1, -5}, "1 fee items \u00B7 1 shop items"},
        {{1, 1, std::nullopt},
         "1 fee items \u00B7 1 shop items \u00B7 stock value at cost too large to show"},
    };
    for (const auto& c : cases) EXPECT_EQ(figuresLine(c.figures, kDefaultCurrency), c.line);
}

TEST(ItemSubtitle, PriceKindCategorySkuBarcodeThatApply) {
    DataSet data;
    Product& fee = addItem(data, {"f", "Bus", true});
    fee.price = 150000;
    // U+2066 and U+2069 are Unicode isolates that keep the amount left to right inside text of the
    // other direction. The kind is named for a fee item; the shop item below shows none.
    EXPECT_EQ(itemSubtitle(fee, kDefaultCurrency), "\u2066$1,500.00\u2069 \u00B7 Fee item");
    Product& shop = addItem(data, {"s", "Book"});
    shop.category = "Books";
    shop.sku = "B-1";
    shop.barcode = "123";
    // The category opens with U+2068 instead, which takes the direction from the text's own first
    // strong letter.
    EXPECT_EQ(itemSubtitle(shop, kDefaultCurrency),
              "\u2066$1.00\u2069 \u00B7 \u2068"
              "Books\u2069 \u00B7 SKU \u2066"
              "B-1\u2069 \u00B7 \u2066"
              "123\u2069");
    shop.unit = "box";
    shop.stock = 2.5;
    EXPECT_EQ(stockPillText(shop), "2.5 box");
}

}  // namespace
}  // namespace tessaro
