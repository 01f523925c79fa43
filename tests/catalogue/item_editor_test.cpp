/*
 * Checks the rules that turn an item editor's text fields into a Product. newItemDraft supplies
 * the product, itemFormFor turns it into text, the tests change that text, and itemFromForm reads
 * it back or refuses it. Refusals are compared as message texts, with an empty text standing for
 * acceptance. The rules are called directly, without a DataService, so what is checked here is a
 * returned Product and not a saved one. chooseItemKind and categorySuggestions are tried apart
 * from that path, against items put in a local DataSet.
 */
#include "app/catalogue/item_editor.h"

#include <gtest/gtest.h>

#include "tests/catalogue/items_fixture.h"

namespace tessaro {
namespace {

using test::addItem;
using test::refusalOf;

// A minimal form that itemFromForm accepts. A form for a new item leaves the price blank, so the
// name and price must be filled in here, or the cases built on it would stop at that refusal.
ItemForm shopForm() {
    ItemForm form = itemFormFor(newItemDraft(false), true, kDefaultCurrency);
    form.name = "Book";
    form.price = "5";
    return form;
}

TEST(NewItemDraft, TracksStockForShopItemsOnly) {
    const Product fee = newItemDraft(true);
    EXPECT_TRUE(fee.isService);
    EXPECT_FALSE(fee.trackStock);
    EXPECT_EQ(fee.name, "");
    EXPECT_EQ(fee.price, 0);
    EXPECT_FALSE(fee.taxRate);
    EXPECT_EQ(fee.unit, "pc");
    const Product shop = newItemDraft(false);
    EXPECT_FALSE(shop.isService);
    EXPECT_TRUE(shop.trackStock);
    // Drafts need ids of their own: products are stored by id, so a shared one would let the
    // second save replace the first.
    EXPECT_NE(fee.id, shop.id);
}

TEST(ItemEditorTitle, NewByTheKindAskedForExistingByTheStoredKind) {
    const Product fee = newItemDraft(true);
    const Product shop = newItemDraft(false);
    struct Case {
        const Product* stored;
        bool asked;
        std::string_view title;
    };
    // The last two rows ask for the opposite of the stored kind, so they pass only if the stored
    // item wins over the flag.
    const Case cases[] = {
        {nullptr, true, "New fee item"},
        {nullptr, false, "New shop item"},
        {&fee, false, "Edit fee item"},
        {&shop, true, "Edit shop item"},
    };
    for (const auto& c : cases) EXPECT_EQ(itemEditorTitle(c.stored, c.asked), c.title);
}

TEST(ItemForm, PrefillsMoneyOnlyForExistingItems) {
    Product p = newItemDraft(false);
    p.price = 1250;
    p.cost = 800;
    p.taxRate = 7.5;
    p.stock = 2.25;
    p.lowStockAt = 3;
    // The same product goes through both calls; the flag alone decides whether a price of 1250
    // becomes a blank or 12.50.
    const ItemForm fresh = itemFormFor(p, true, kDefaultCurrency);
    EXPECT_EQ(fresh.price, "");
    EXPECT_EQ(fresh.cost, "");
    const ItemForm existing = itemFormFor(p, false, kDefaultCurrency);
    EXPECT_EQ(existing.price, "12.50");
    EXPECT_EQ(existing.cost, "8.00");
    EXPECT_EQ(existing.taxRate, "7.5");
    EXPECT_EQ(existing.stock, "2.25");
    EXPECT_EQ(existing.lowStockAt, "3");
    p.taxRate.reset();
    p.lowStockAt.reset();
    EXPECT_EQ(itemFormFor(p, false, kDefaultCurrency).taxRate, "");
    EXPECT_EQ(itemFormFor(p, false, kDefaultCurrency).lowStockAt, "");
}

TEST(ItemKind, FeeItemStopsTrackingAndShopItemRestoresTheStoredSetting) {
    DataSet data;
    // The references are kept across the second addItem and used in the table below, so they rely
    // on put leaving earlier products where they are.
    Product& untracked = addItem(data, {"u", "Ruler", false, 0, {}, false});
    Product& tracked = addItem(data, {"t", "Pen"});
    struct Case {
        const Product* stored;
        bool isService;
        bool tracks;
    };
    const Case cases[] = {
        {&tracked, true, false}, {&tracked, false, true}, {&untracked, false, false},
        {nullptr, false, true},  {nullptr, true, false},
    };
    for (const auto& c : cases) {
        ItemForm form;
        // The form starts with the opposite of the expected setting, so a row fails if
        // chooseItemKind leaves the field alone.
        form.trackStock = !c.tracks;
        chooseItemKind(form, c.isService, c.stored);
        EXPECT_EQ(form.isService, c.isService);
        EXPECT_EQ(form.trackStock, c.tracks);
    }
}

TEST(CategorySuggestions, ContainTheTypedTextIgnoringCase) {
    DataSet data;
    addItem(data, {"a", "A"}).category = "Books";
    addItem(data, {"b", "B"}).category = "Uniforms";
    addItem(data, {"c", "C"}).category = "Notebooks";
    using Names = std::vector<std::string>;
    // The categories were added as Books, Uniforms, Notebooks, so the expected order is
    // alphabetical and not that of the products. An empty text matches all three.
    EXPECT_EQ(categorySuggestions(data, ""), (Names{"Books", "Notebooks", "Uniforms"}));
    EXPECT_EQ(categorySuggestions(data, "BOOK"), (Names{"Books", "Notebooks"}));
    EXPECT_EQ(categorySuggestions(data, "x"), Names{});
}

TEST(ItemFromForm, RefusesWhatTheFieldChecksRefuse) {
    struct Case {
        const char* name;
        void (*edit)(ItemForm&);
        const char* refusal;
    };
    const Case cases[] = {
        {"complete", [](ItemForm&) {}, ""},
        {"blank name", [](ItemForm& f) { f.name = "  "; }, "Enter a name and a selling price."},
        {"no price", [](ItemForm& f) { f.price = ""; }, "Enter a name and a selling price."},
        {"price letters", [](ItemForm& f) { f.price = "abc"; }, "Enter a name and a selling price."},
        {"negative price", [](ItemForm& f) { f.price = "-1"; }, "Enter a name and a selling price."},
        {"price 0", [](ItemForm& f) { f.price = "0"; }, ""},
        {"tax with percent", [](ItemForm& f) { f.taxRate = " 7.5% "; }, ""},
        {"tax with comma", [](ItemForm& f) { f.taxRate = "7,5"; }, "Tax rate must be 0 to 100."},
        {"tax above 100", [](ItemForm& f) { f.taxRate = "100.1"; }, "Tax rate must be 0 to 100."},
        {"tax below 0", [](ItemForm& f) { f.taxRate = "-1"; }, "Tax rate must be 0 to 100."},
        {"tax 0 and 100", [](ItemForm& f) { f.taxRate = "100"; }, ""},
        {"tax not finite", [](ItemForm& f) { f.taxRate = "nan"; }, "Tax rate must be 0 to 100."},
        {"opening stock at the limit", [](ItemForm& f) { f.stock = "-1e9"; }, ""},
        {"opening stock beyond the limit", [](ItemForm& f) { f.stock = "1000000001"; },
         "Enter an opening stock between -1,000,000,000 and 1,000,000,000."},
        {"alert beyond the limit", [](ItemForm& f) { f.lowStockAt = "2e9"; },
         "Enter a low stock alert between -1,000,000,000 and 1,000,000,000."},
        {"untracked item ignores its hidden stock text",
         [](ItemForm& f) {
             // 5e9 lies beyond the limit, so acceptance shows that the check is skipped once
             // tracking is off.
             f.trackStock = false;
             f.stock = "5e9";
         },
         ""},
    };
    for (const auto& c : cases) {
        // A fresh valid form for each row makes its one edit the sole cause of a refusal.
        ItemForm form = shopForm();
        c.edit(form);
        EXPECT_EQ(refusalOf([&] { itemFromForm(newItemDraft(false), form, true, kDefaultCurrency); }),
                  c.refusal)
            << c.name;
    }
}

TEST(ItemFromForm, FillsTheWorkingProduct) {
    Product working = newItemDraft(false);
    // Neither value survives: for a new item itemFromForm clears the duration and makes the item
    // active again.
    working.duration = 45;  // from an import
    working.active = false;
    ItemForm form = shopForm();
    form.name = " Maths Book ";
    form.price = "12.50";
    form.cost = "oops";
    form.barcode = " 123 ";
    form.sku = " MB-1 ";
    form.category = " Books ";
    // A blank unit falls back to pc, and an alert text that does not read leaves the item without
    // a level of its own; neither is refused.
    form.unit = "  ";
    form.taxRate = "";
    form.stock = "12";
    form.lowStockAt = "x";
    const Product p = itemFromForm(working, form, true, kDefaultCurrency);
    EXPECT_EQ(p.id, working.id);
    EXPECT_EQ(p.name, "Maths Book");
    EXPECT_EQ(p.price, 1250);
    EXPECT_EQ(p.cost, 0);  // a cost that does not read is 0
    EXPECT_EQ(p.barcode, "123");
    EXPECT_EQ(p.sku, "MB-1");
    EXPECT_EQ(p.category, "Books");
    EXPECT_EQ(p.unit, "pc");
    EXPECT_FALSE(p.taxRate);  // the store rate
    EXPECT_EQ(p.stock, 12);
    EXPECT_FALSE(p.lowStockAt);
    EXPECT_EQ(p.duration, 0);
    EXPECT_TRUE(p.active);
    EXPECT_TRUE(p.trackStock);

    form.cost = "-3";
    form.taxRate = "0";
    // Stock text that is no number counts as 0, whereas a number beyond the limit is refused, as
    // the table above shows.
    form.stock = "abc";
    form.lowStockAt = "2.5";
    const Product q = itemFromForm(working, form, true, kDefaultCurrency);
    EXPECT_EQ(q.cost, -300);    // a negative cost is accepted
    EXPECT_EQ(q.taxRate, 0.0);  // a rate of 0 of its own, not the store rate
    EXPECT_EQ(q.stock, 0);
    EXPECT_EQ(q.lowStockAt, 2.5);
}

TEST(ItemFromForm, StockOfAnExistingItemChangesOnlyThroughCounts) {
    Product stored = newItemDraft(false);
    stored.stock = 7;
    // The stored draft has no name, and a blank name is refused, so the form is given one. The
    // false flag marks the item as existing: the typed 100 is dropped and the stored 7 stays.
    ItemForm form = itemFormFor(stored, false, kDefaultCurrency);
    form.name = "Pen";
    form.stock = "100";
    EXPECT_EQ(itemFromForm(stored, form, false, kDefaultCurrency).stock, 7);
}

TEST(ItemFromForm, NewItemStartsAtZeroUnlessItTracksStock) {
    struct Case {
        bool isService;
        bool trackStock;
        double stock;
    };
    // The typed 12 survives in the first row alone. The third row sets trackStock on a fee item,
    // where the kind wins: the stock is 0 and tracking ends up off.
    const Case cases[] = {{false, true, 12}, {false, false, 0}, {true, true, 0}, {true, false, 0}};
    for (const auto& c : cases) {
        ItemForm form = shopForm();
        form.isService = c.isService;
        form.trackStock = c.trackStock;
        form.stock = "12";
        const Product p = itemFromForm(newItemDraft(c.isService), form, true, kDefaultCurrency);
        EXPECT_EQ(p.stock, c.stock) << c.isService << c.trackStock;
        EXPECT_EQ(p.trackStock, c.trackStock && !c.isService);
    }
}

}  // namespace
}  // namespace tessaro
