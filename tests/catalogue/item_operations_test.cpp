/*
 * Tries saving, deleting and counting items against a DataSet held in memory. A test fills the
 * data, wraps it in a DataService with a fixed clock, runs an operation and then looks at the
 * products, the stock moves or the list of touched documents. The service works on the very
 * DataSet it was given, so results are read from data and not from the service. A refused
 * operation must leave the data unchanged, and some tests copy the products first to prove that.
 * The last test ties the operations to the documents they mark as changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "app/catalogue/item_operations.h"
#include "app/data/data_service.h"
#include "tests/catalogue/items_fixture.h"
#include "tests/data/touched_docs.h"
#include "tests/school/school_fixture.h"

namespace tessaro {
namespace {

using test::addItem;
using test::addSale;
using test::ItemSeed;
using test::refusalOf;

using test::fixedClock;
using test::kNow;

// Builds a product that is not yet in any data. The cost of 300 matters to the opening stock test,
// which expects it as the unit cost of the move.
Product shopItem(const std::string& id, double stock, bool trackStock = true) {
    Product p("Book", 500);
    p.id = id;
    p.cost = 300;
    p.stock = stock;
    p.trackStock = trackStock;
    return p;
}

TEST(SaveProduct, BarcodeMayNotBeUsedByAnotherItem) {
    struct Case {
        const char* name;
        const char* barcode;
        const char* refusal;
    };
    // An empty refusal means the save goes through. The stored ABC does not clash with abc, and a
    // barcode that is blank once trimmed does not clash even though another item has an empty
    // barcode too.
    const Case cases[] = {
        {"used by another", "123", "Barcode 123 is already used by Pen."},
        {"compared trimmed", " 123 ", "Barcode 123 is already used by Pen."},
        {"used by a hidden item", "999", "Barcode 999 is already used by Old pen."},
        {"case matters", "abc", ""},
        {"empty never clashes", "", ""},
        {"blanks never clash", "   ", ""},
        {"its own barcode", "777", ""},
    };
    for (const auto& c : cases) {
        DataSet data;
        addItem(data, {"pen", "Pen"}).barcode = "123";
        // The last seed value makes the item inactive: a hidden item still holds on to its
        // barcode.
        addItem(data, {"old", "Old pen", false, 0, {}, true, false}).barcode = "999";
        addItem(data, {"x", "X"}).barcode = "ABC";
        addItem(data, {"e", "Empty"}).barcode = "";
        addItem(data, {"me", "Me"}).barcode = "777";
        // This has to be a copy, because the service changes data itself.
        const OrderedMap<Product> before = data.products;
        DataService service(data, fixedClock());
        // The row for 777 saves under the id of the item that owns that barcode, so the match is
        // the item itself. The std::string is needed, as comparing two char pointers would compare
        // addresses and not texts.
        Product p = shopItem(c.barcode == std::string("777") ? "me" : "new", 12);
        p.barcode = c.barcode;
        EXPECT_EQ(refusalOf([&] { saveProduct(service, p); }), c.refusal) << c.name;
        if (*c.refusal != '\0') {
            EXPECT_EQ(data.products, before) << c.name;
            EXPECT_TRUE(data.moves.empty()) << c.name;
        }
    }
}

TEST(SaveProduct, OpeningStockMoveOnlyForANewTrackedItemWithStock) {
    struct Case {
        const char* name;
        bool alreadyStored;
        bool trackStock;
        double stock;
        bool move;
    };
    // A negative opening stock is recorded like a positive one; a stock of 0 leaves nothing to
    // record.
    const Case cases[] = {
        {"new, tracked, 12", false, true, 12, true}, {"new, tracked, -2", false, true, -2, true},
        {"new, tracked, 0", false, true, 0, false},  {"new, not tracked", false, false, 12, false},
        {"existing item", true, true, 12, false},
    };
    for (const auto& c : cases) {
        DataSet data;
        // The stored stock of 3 differs from the 12 being saved, so the row shows that an existing
        // item gets no opening move even when the numbers differ.
        if (c.alreadyStored) data.products.put("p", shopItem("p", 3));
        DataService service(data, fixedClock());
        const auto result = saveProduct(service, shopItem("p", c.stock, c.trackStock));
        EXPECT_EQ(result.addedOpeningMove, c.move) << c.name;
        // ASSERT ends the test on a wrong count, since front() below must not be called on an
        // empty list.
        ASSERT_EQ(data.moves.size(), c.move ? 1u : 0u) << c.name;
        ASSERT_NE(result.product, nullptr);
        // The result points into data.products, so it is the stored product and not the caller's
        // copy.
        EXPECT_EQ(result.product, data.products.find("p"));
        if (c.move) {
            const StockMove& move = data.moves.front();
            EXPECT_EQ(move.productId, "p");
            EXPECT_EQ(move.productName, "Book");
            EXPECT_EQ(move.delta, c.stock);
            EXPECT_EQ(move.reason, MoveReason::adjust);
            EXPECT_EQ(move.time, kNow);
            EXPECT_EQ(move.ref, "");
            EXPECT_EQ(move.note, "Opening stock");
            EXPECT_EQ(move.unitCost, 300);
            EXPECT_EQ(result.movesMonth, "2024-05");
        } else {
            EXPECT_FALSE(result.movesMonth) << c.name;
        }
    }
}

TEST(SaveProduct, RetryAfterAFailedWriteAddsNoSecondMoveAndAsksForTheSameWrites) {
    DataSet data;
    DataService service(data, fixedClock());
    const Product item = shopItem("p", 12);
    const auto first = saveProduct(service, item);
    // The caller's write failed; the user presses Save again on the same item.
    const auto retry = saveProduct(service, item);
    EXPECT_TRUE(first.addedOpeningMove);
    EXPECT_FALSE(retry.addedOpeningMove);
    EXPECT_EQ(data.moves.size(), 1u);
    EXPECT_EQ(first.movesMonth, "2024-05");
    EXPECT_EQ(retry.movesMonth, "2024-05");
    EXPECT_EQ(data.products.size(), 1u);
}

TEST(SaveProduct, EditKeepsItsPlaceAndANewItemGoesLast) {
    DataSet data;
    data.products.put("a", shopItem("a", 1));
    data.products.put("b", shopItem("b", 1));
    // The pointer is taken before the edit, so comparing it with the result shows that the save
    // reuses the stored product's place.
    const Product* storedA = data.products.find("a");
    DataService service(data, fixedClock());
    // The edit is made on a copy; changing the stored product directly would prove nothing about
    // the save.
    Product edit = *storedA;
    edit.name = "Atlas";
    EXPECT_EQ(saveProduct(service, edit).product, storedA);
    EXPECT_EQ(data.products.begin()->second.name, "Atlas");
    saveProduct(service, shopItem("c", 0));
    EXPECT_EQ(std::prev(data.products.end())->first, "c");
}

TEST(SaveProduct, RefusesQuantitiesBeyondTheLimitBeforeChangingAnything) {
    struct Case {
        const char* name;
        double stock;
        std::optional<double> level;
        bool alreadyStored;
        const char* refusal;
    };
    // Less-than and greater-than are both false for NaN, so a check that only looks for values too
    // low or too high would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The stock is checked for a new item, but the alert level for a stored one as well. That is
    // why 5e9 passes as the stock in the last row, while NaN as the alert of an existing item does
    // not.
    const Case cases[] = {
        {"opening stock too large",
         2e9,
         {},
         false,
         "Enter an opening stock between -1,000,000,000 and 1,000,000,000."},
        {"opening stock not a number",
         nan,
         {},
         false,
         "Enter an opening stock between -1,000,000,000 and 1,000,000,000."},
        {"alert too large", 1, -2e9, false,
         "Enter a low stock alert between -1,000,000,000 and 1,000,000,000."},
        {"alert not a number", 1, nan, true,
         "Enter a low stock alert between -1,000,000,000 and 1,000,000,000."},
        {"an existing item keeps a large imported stock", 5e9, {}, true, ""},
    };
    for (const auto& c : cases) {
        DataSet data;
        if (c.alreadyStored) data.products.put("p", shopItem("p", 3));
        const OrderedMap<Product> before = data.products;
        DataService service(data, fixedClock());
        Product p = shopItem("p", c.stock);
        p.lowStockAt = c.level;
        EXPECT_EQ(refusalOf([&] { saveProduct(service, p); }), c.refusal) << c.name;
        if (*c.refusal != '\0') {
            EXPECT_EQ(data.products, before) << c.name;
            EXPECT_TRUE(data.moves.empty()) << c.name;
        }
    }
}

TEST(DeleteProduct, HidesAnItemOnALoadedSaleAndRemovesAnyOther) {
    DataSet data;
    addItem(data, {"sold", "Sold"});
    addItem(data, {"unsold", "Unsold"});
    // The sold item is on the second line of the sale, so the search for it has to look past the
    // first.
    addSale(data, {{"other", ""}, {"sold", ""}});
    DataService service(data, fixedClock());
    EXPECT_EQ(deleteProduct(service, "sold"), ProductRemoval::hidden);
    ASSERT_NE(data.products.find("sold"), nullptr);
    EXPECT_FALSE(data.products.find("sold")->active);
    EXPECT_EQ(deleteProduct(service, "unsold"), ProductRemoval::removed);
    EXPECT_FALSE(data.products.contains("unsold"));
    // Deleting once more reports notFound instead of throwing, unlike countStock with an unknown
    // id.
    EXPECT_EQ(deleteProduct(service, "unsold"), ProductRemoval::notFound);
    // An empty search text finds nothing here: one product is gone and the other is hidden.
    EXPECT_TRUE(data.searchProducts("", 10).empty());
}

TEST(CountStock, SetsTheCountedStockAndRecordsTheRoundedDifference) {
    struct Case {
        double stock;
        double counted;
        double newStock;
        std::optional<double> delta;  // nothing: no move
    };
    // The count is stored to three decimals and the move carries the difference from the old
    // stock: 10.12345 becomes 10.123, which is 6.123 more than 4. A count equal to the stock
    // records no move, and a negative count is accepted.
    const Case cases[] = {
        {4, 10.12345, 10.123, 6.123}, {4, 4, 4, std::nullopt},  {4, -2, -2, -6},
        {0.1, 0.3, 0.3, 0.2},         {5e9, 3, 3, -4999999997},  // a stock from an import beyond the limit
                                                                 // can be counted back
    };
    for (const auto& c : cases) {
        DataSet data;
        addItem(data, {"p", "Pen", false, c.stock, {}, true, true, 40});
        DataService service(data, fixedClock());
        // The month comes back even for the row that records no move.
        EXPECT_EQ(countStock(service, "p", "Stock count", c.counted), "2024-05");
        EXPECT_DOUBLE_EQ(data.products.find("p")->stock, c.newStock) << c.counted;
        ASSERT_EQ(data.moves.size(), c.delta ? 1u : 0u) << c.counted;
        if (c.delta) {
            const StockMove& move = data.moves.front();
            EXPECT_DOUBLE_EQ(move.delta, *c.delta);
            EXPECT_EQ(move.reason, MoveReason::count);
            EXPECT_EQ(move.note, "Stock count");
            EXPECT_EQ(move.unitCost, 40);
            EXPECT_EQ(move.time, kNow);
            EXPECT_EQ(move.productName, "Pen");
        }
    }
}

TEST(CountStock, RefusesACountBeyondTheLimitAndChangesNothing) {
    // 1e9 + 1 is the first whole number past the limit. NaN and infinity are refused with the same
    // text.
    for (double counted :
         {1e9 + 1, -2e9, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        DataSet data;
        addItem(data, {"p", "Pen", false, 4});
        DataService service(data, fixedClock());
        EXPECT_EQ(refusalOf([&] { countStock(service, "p", "", counted); }),
                  "Enter a counted quantity between -1,000,000,000 and 1,000,000,000.")
            << counted;
        EXPECT_EQ(data.products.find("p")->stock, 4);
        EXPECT_TRUE(data.moves.empty());
    }
    // The data is empty, so no id can match. An unknown id gives std::invalid_argument, whereas a
    // bad count gives a message for the user.
    DataSet data;
    DataService service(data, fixedClock());
    EXPECT_THROW(countStock(service, "gone", "", 1), std::invalid_argument);
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

TEST(ItemOperations, TouchTheirDocumentsOnlyOnceTheChangeIsMade) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(DataService&)> run;
        Names touched;
    };
    // The names are compared in order, and the order differs: a save lists the moves before the
    // products, a count the other way round. A count that changes nothing still lists both
    // documents, and deleting an absent item still lists products.json, so repeating a call after
    // a failed write asks for those files again. A refusal lists none.
    const Case cases[] = {
        {"item with opening stock",
         [](DataService& s) { saveProduct(s, shopItem("new", 5)); },
         {"moves-2024-05.json", "products.json"}},
        {"item without stock", [](DataService& s) { saveProduct(s, shopItem("new", 0)); }, {"products.json"}},
        {"refused item", [](DataService& s) { saveProduct(s, shopItem("new", 2e9)); }, {}},
        {"delete", [](DataService& s) { deleteProduct(s, "pen"); }, {"products.json"}},
        {"delete of an item gone", [](DataService& s) { deleteProduct(s, "gone"); }, {"products.json"}},
        {"count",
         [](DataService& s) { countStock(s, "pen", "", 3); },
         {"products.json", "moves-2024-05.json"}},
        {"count that changes nothing",
         [](DataService& s) { countStock(s, "pen", "", 0); },
         {"products.json", "moves-2024-05.json"}},
        {"refused count", [](DataService& s) { countStock(s, "pen", "", 2e9); }, {}},
    };
    for (const Case& c : cases) {
        DataSet data;
        // The seed leaves the stock at 0, which is what makes counting 0 the row that changes
        // nothing.
        addItem(data, {"pen", "Pen"});
        DataService service(data, fixedClock());
        // refusalOf catches what the refused rows throw, so the touched names can still be read
        // afterwards. Its text is not looked at here.
        refusalOf([&] { c.run(service); });
        EXPECT_EQ(test::takeTouchedNames(service), c.touched) << c.name;
    }
}

}  // namespace
}  // namespace tessaro
