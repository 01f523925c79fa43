/*
 * Holds ProductSearchIndex to DataSet::searchProducts on one small catalogue. The first test runs
 * both over the same queries, limits and categories and demands the same names in the same order.
 * The second compares the index with written-out lists, so a ranking mistake that both searches
 * shared would still show. Results are compared by name, in order.
 */
#include "app/counter/product_search.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

std::vector<std::string> names(const std::vector<const Product*>& found) {
    std::vector<std::string> out;
    for (const Product* p : found) out.push_back(p->name);
    return out;
}

// A small catalogue with a match of every kind: by code, name start, word start and anywhere (name, SKU,
// barcode, category), two items of the same name, an inactive one and names in other scripts and cases.
DataSet catalogue() {
    DataSet data;
    const auto add = [&](const char* name, const char* sku, const char* barcode, const char* category,
                         bool active = true) {
        Product p(name, 100);
        p.sku = sku;
        p.barcode = barcode;
        p.category = category;
        p.active = active;
        data.products.put(p.id, p);
    };
    add("Exercise book", "BK-1", "4006381333931", "Books");
    add("Pen", "PEN", "", "Stationery");
    add("Pencil case", "PC-2", "", "Stationery");
    add("Red pen", "RP", "", "Stationery");
    add("Tuition fee", "", "", "Fees");
    add("Uniform shirt", "", "", "Uniform");
    // The two spellings differ in case only, so a swap of these two items shows when names are
    // compared.
    add("uniform shirt", "", "", "Uniform");  // the same name in another case: ties keep catalogue order
    add("Old pen", "OP", "", "Stationery", false);
    add("Écharpe", "", "", "Uniform");
    add("Bookmark", "BM", "", "Stationery");
    add("Library fee", "", "777", "Fees");
    return data;
}

TEST(ProductSearchIndexTest, FindsWhatTheSharedSearchFindsInTheSameOrder) {
    const DataSet data = catalogue();
    const ProductSearchIndex index(data);
    struct Case {
        std::string query;
        int limit;
        std::optional<std::string> category;
    };
    // A limit of 120 is above the eleven items and cuts nothing; 3 cuts the unfiltered list, 2
    // cuts the three active pens, and 0 only asks that both searches treat it alike.
    const std::vector<Case> cases = {
        {"", 120, std::nullopt},        {"", 3, std::nullopt},
        {"", 120, "Stationery"},        {"pen", 120, std::nullopt},
        {"PEN", 120, std::nullopt},     {" pen ", 2, std::nullopt},
        {"bk-1", 120, std::nullopt},    {"4006381333931", 120, std::nullopt},
        {"book", 120, std::nullopt},    {"shirt", 120, std::nullopt},
        {"fee", 120, "Fees"},           {"stationery", 120, std::nullopt},
        {"77", 120, std::nullopt},      {"écharpe", 120, std::nullopt},
        {"ÉCHARPE", 120, std::nullopt}, {"old", 120, std::nullopt},
        {"zzz", 120, std::nullopt},     {"pen", 0, std::nullopt},
        {"pen", 120, "Books"},          {"uniform shirt", 120, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.query + "\" limit " + std::to_string(c.limit) + " in " +
                     c.category.value_or("all"));
        EXPECT_EQ(names(index.search(c.query, c.limit, c.category)),
                  names(data.searchProducts(c.query, c.limit, c.category)));
    }
}

TEST(ProductSearchIndexTest, RanksCodesThenNameStartsThenWordStartsThenAnywhere) {
    const DataSet data = catalogue();
    const ProductSearchIndex index(data);
    // "Pen" leads because its whole code matches, "Pencil case" starts with the word, and "Red
    // pen" has it as a later word.
    EXPECT_EQ(names(index.search("pen", 120)), (std::vector<std::string>{"Pen", "Pencil case", "Red pen"}));
    // Bookmark was added after Exercise book, so rank has to win over catalogue order here.
    EXPECT_EQ(names(index.search("book", 120)), (std::vector<std::string>{"Bookmark", "Exercise book"}));
    // The query is the item's full name, so its active flag is what keeps it out.
    EXPECT_EQ(names(index.search("old pen", 120)), std::vector<std::string>{})
        << "inactive items are not sold";
}

}  // namespace
}  // namespace tessaro
