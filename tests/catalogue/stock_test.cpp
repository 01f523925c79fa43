/*
 * Runs tables of cases against the stock rules: rounding a quantity, flagging low stock, choosing
 * the pill, valuing stock at cost and reading a counted quantity. The tests that need items build
 * them from seeds in a new DataSet for each row, so no row sees another's products. Every loop
 * streams the row's name or input into the failure message, which tells the rows apart. Rows where
 * a limit or a rounding step decides the result sit beside rows just past it.
 */
#include "app/catalogue/stock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/catalogue/items_fixture.h"

namespace tessaro {
namespace {

using test::addItem;
using test::ItemSeed;
using test::refusalOf;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RoundQty, ThreeDecimalsHalvesAwayFromZero) {
    struct Case {
        double in;
        double out;
    };
    // 1.0625 is exact in binary, so it is a true half at the third decimal: 1062.5 thousandths
    // become 1063, where rounding halves to even would give 1062.
    const Case cases[] = {
        {1.0625, 1.063},  {-1.0625, -1.063}, {10.12345, 10.123}, {6.123, 6.123}, {0, 0},
        {2, 2},           {1e300, 1e300},  // too large to carry decimals: unchanged, not infinite
        {-1e300, -1e300},
    };
    for (const auto& c : cases) EXPECT_EQ(roundQty(c.in), c.out) << c.in;
    // NaN is unequal to itself, so it cannot be a row of the table, whose check is equality.
    EXPECT_TRUE(std::isnan(roundQty(kNaN)));
}

TEST(IsLowStock, AtOrBelowTheItemsLevelOrTheStoreDefault) {
    Settings settings;
    settings.lowStockDefault = 5;
    struct Case {
        const char* name;
        ItemSeed item;
        bool low;
    };
    // After the first three values a seed gives stock, the item's own level, whether it is tracked
    // and whether it is active. A row that stops after the stock has no level of its own, so the
    // default of 5 decides: 5 is low, 6 is not.
    const Case cases[] = {
        {"equal to its level", {"p", "a", false, 3, 3.0}, true},
        {"one step above its level", {"p", "a", false, 3.001, 3.0}, false},
        {"store default used", {"p", "a", false, 5}, true},
        {"above store default", {"p", "a", false, 6}, false},
        {"negative stock", {"p", "a", false, -2}, true},
        {"level 0, stock 0", {"p", "a", false, 0, 0.0}, true},
        {"not tracked", {"p", "a", false, 0, 3.0, false}, false},
        {"hidden", {"p", "a", false, 0, 3.0, true, false}, false},
        {"stock not a number", {"p", "a", false, kNaN, 3.0}, false},
        {"level not a number", {"p", "a", false, 1, kNaN}, false},
    };
    for (const auto& c : cases) {
        DataSet data;
        EXPECT_EQ(isLowStock(addItem(data, c.item), settings), c.low) << c.name;
    }
}

TEST(StockPill, DangerAtZeroWarningUpToTheLevelSuccessAbove) {
    Settings settings;
    settings.lowStockDefault = 5;
    struct Case {
        double stock;
        std::optional<double> level;
        StockPill pill;
    };
    // Stock 5 is a warning under the default level of 5 but a success under the item's own level
    // of 2. A NaN stock is danger here, although isLowStock reports false for it.
    const Case cases[] = {
        {0, std::nullopt, StockPill::danger},
        {-1, std::nullopt, StockPill::danger},
        {0.001, std::nullopt, StockPill::warning},
        {5, std::nullopt, StockPill::warning},
        {5.001, std::nullopt, StockPill::success},
        {5, 2.0, StockPill::success},
        {0, -3.0, StockPill::danger},  // at or below 0 is danger whatever the level
        {kNaN, std::nullopt, StockPill::danger},
    };
    for (const auto& c : cases) {
        DataSet data;
        EXPECT_EQ(stockPillOf(addItem(data, {"p", "a", false, c.stock, c.level}), settings), c.pill)
            << c.stock;
    }
}

TEST(StockValueAtCost, ActiveTrackedPositiveStockEachRoundedBeforeAdding) {
    struct Case {
        const char* name;
        std::vector<ItemSeed> items;
        std::optional<std::int64_t> value;
    };
    // Rounding comes before adding: 0.335 at cost 100 is 33.5, so 34 each and 68 together, while
    // rounding the sum of 67 would leave 67. No value means the amount does not fit: two items of
    // 5e18 fit singly, but their sum of 1e19 passes the 64-bit maximum of about 9.22e18. The
    // largest amount must come back exact, which a double could not carry.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"a third", {{"a", "a", false, 0.333, {}, true, true, 100}}, 33},
        {"each rounded first",
         {{"a", "a", false, 0.335, {}, true, true, 100}, {"b", "b", false, 0.335, {}, true, true, 100}},
         68},
        {"halves away from zero", {{"a", "a", false, 1.5, {}, true, true, 1}}, 2},
        // 28.5 on the exact product, as the till's cost of goods rounds it; long double gives 28.4999...
        {"a half held in decimals", {{"a", "a", false, 0.285, {}, true, true, 100}}, 29},
        {"negative cost counts", {{"a", "a", false, 2, {}, true, true, -50}}, -100},
        {"zero and negative stock add nothing",
         {{"a", "a", false, 0, {}, true, true, 100}, {"b", "b", false, -4, {}, true, true, 100}},
         0},
        {"hidden and untracked add nothing",
         {{"a", "a", false, 4, {}, true, false, 100}, {"b", "b", false, 4, {}, false, true, 100}},
         0},
        {"one item beyond 64 bits",
         {{"a", "a", false, 1e9, {}, true, true, 9'300'000'000'000}},
         std::nullopt},
        {"a sum beyond 64 bits",
         {{"a", "a", false, 1e6, {}, true, true, 5'000'000'000'000},
          {"b", "b", false, 1e6, {}, true, true, 5'000'000'000'000}},
         std::nullopt},
        {"exactly the largest amount",
         {{"a", "a", false, 1, {}, true, true, std::numeric_limits<std::int64_t>::max()}},
         std::numeric_limits<std::int64_t>::max()},
        {"large but fitting",
         {{"a", "a", false, 1e9, {}, true, true, 9'000'000'000}},
         9'000'000'000'000'000'000},
    };
    for (const auto& c : cases) {
        DataSet data;
        for (const auto& item : c.items) addItem(data, item);
        EXPECT_EQ(stockValueAtCost(data.products), c.value) << c.name;
    }
}

TEST(CountedQuantity, APlainNumberWithinTheLimit) {
    struct Case {
        const char* text;
        double counted;
        const char* refusal;
    };
    // Both limits are themselves accepted. 1e300 is a finite double and fails the range, while
    // 1e999 exceeds what a double can hold and is refused as no number at all.
    const Case cases[] = {
        {" 12 ", 12, ""},
        {"-3.5", -3.5, ""},
        {"0", 0, ""},
        {"1e9", 1e9, ""},
        {"-1000000000", -1e9, ""},
        {"1000000000.5", 0, "Enter a counted quantity between -1,000,000,000 and 1,000,000,000."},
        {"1e300", 0, "Enter a counted quantity between -1,000,000,000 and 1,000,000,000."},
        {"1e999", 0, "Enter a number."},
        {"nan", 0, "Enter a number."},
        {"12,5", 0, "Enter a number."},
        {"", 0, "Enter a number."},
        {"abc", 0, "Enter a number."},
    };
    for (const auto& c : cases) {
        double counted = -999;
        EXPECT_EQ(refusalOf([&] { counted = parseCountedQuantity(c.text); }), c.refusal) << c.text;
        // A refused text throws before the assignment, leaving -999 in place, so only accepted
        // rows have a value to compare.
        if (*c.refusal == '\0') {
            EXPECT_EQ(counted, c.counted) << c.text;
        }
    }
    // NaN fails every ordered comparison, so a plain test for below the minimum or above the
    // maximum would let it pass. The check is called directly because the parser already refuses
    // the text "nan".
    EXPECT_NE(refusalOf([] { checkCountedQuantity(kNaN); }), "");
}

}  // namespace
}  // namespace tessaro
