/*
 * Checks how a bill is priced: gross amounts, line and bill discounts, tax added or included, and
 * the sums over all lines. Small builders turn compact tables into a Bill and Settings, totals()
 * prices them, and the results are compared in whole currency units without tolerance. Further
 * tests cover the limits of amounts and discounts, and the conditions under which addProduct
 * raises the quantity of an existing line instead of starting a new one.
 */
#include "app/counter/bill_totals.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/data/money_math.h"
#include "app/data/user_error.h"
#include "tests/counter/counter_fixture.h"

namespace tessaro {
namespace {

using test::kMaxAmount;
const LocalTime kStarted = LocalTime::date(2026, 3, 2);

// An empty taxRate leaves the product on the default rate of the settings, whereas 0 is a rate of
// its own. Two calls with equal arguments still make two different items, which the merge test
// relies on.
Product item(const std::string& name, std::int64_t price, std::optional<double> taxRate = std::nullopt) {
    Product p(name, price);
    p.taxRate = taxRate;
    return p;
}

// A Discount holds a percent and an amount side by side; these two helpers set one and leave the
// other at 0.
Discount percentOff(double percent) {
    return Discount{percent, 0};
}
Discount amountOff(std::int64_t amount) {
    return Discount{0, amount};
}

struct LineIn {
    std::int64_t price;
    double qty;
    std::optional<double> rate;
    Discount discount = kNoDiscount;
};

// Serves both for one line and for the sums of a bill. The defaulted comparison lets whole vectors
// be checked at once.
struct Priced {
    std::int64_t gross, discount, tax, total;
    bool operator==(const Priced&) const = default;
};

// Lines go straight into the bill instead of through addProduct, so equal ones are not merged and
// each keeps exactly the quantity, price and discount given.
Bill billOf(const std::vector<LineIn>& lines, Discount discount = kNoDiscount) {
    Bill bill(kStarted);
    for (const auto& l : lines) {
        bill.lines.push_back(BillLine{item("item", l.price, l.rate), l.qty, l.price, l.discount, "", ""});
    }
    bill.discount = discount;
    return bill;
}

Settings settingsOf(TaxMode mode, double defaultRate) {
    Settings s;
    s.taxMode = mode;
    s.defaultTaxRate = defaultRate;
    return s;
}

// The entries of priced stand in the order of lines. In sums, the gross field holds the subtotal.
struct TotalsCase {
    const char* name;
    TaxMode mode;
    double defaultRate;
    std::vector<LineIn> lines;
    Discount billDiscount;
    std::vector<Priced> priced;
    Priced sums;  // subtotal, discounts, tax, total
};

constexpr TaxMode kEx = TaxMode::exclusive;
constexpr TaxMode kIn = TaxMode::inclusive;

// The expected shares of a bill discount are proportional to the nets left after the line
// discounts. Each line gets the whole units of its share, and units left over go to the largest
// fractions, the earlier line winning a tie. With nets 1 and 3 and a discount of 1 the shares are
// 0.25 and 0.75, so the second line takes the unit.
TEST(BillTotals, PricesLinesDiscountsAndTax) {
    // First case: the grosses are 2 x 1050 = 2100 and 999, and 10 percent of 999 rounds to 100,
    // leaving nets 2100 and 899. The 500 splits into 350.12 and 149.88, so 350 and 150, and the
    // discounts are 350 and 250. Tax at 16 percent on 1750 and 749 is 280 and 120. When included,
    // it is 1750 x 16 / 116 = 241 and 749 x 16 / 116 = 103, and the totals stay 1750 and 749.
    const TotalsCase cases[] = {
        {"two lines, line and bill discount, tax added",
         kEx,
         0,
         {{1050, 2, 16}, {999, 1, 16, percentOff(10)}},
         amountOff(500),
         {{2100, 350, 280, 2030}, {999, 250, 120, 869}},
         {3099, 600, 400, 2899}},
        {"the same bill with tax included",
         kIn,
         0,
         {{1050, 2, 16}, {999, 1, 16, percentOff(10)}},
         amountOff(500),
         {{2100, 350, 241, 1750}, {999, 250, 103, 749}},
         {3099, 600, 344, 2499}},
        {"an empty bill", kEx, 16, {}, amountOff(500), {}, {0, 0, 0, 0}},
        {"one unit over equal nets goes to the first line",
         kEx,
         0,
         {{500, 1, {}}, {500, 1, {}}},
         amountOff(1),
         {{500, 1, 0, 499}, {500, 0, 0, 500}},
         {1000, 1, 0, 999}},
        {"one unit over nets 1 and 3 goes to the second line",
         kEx,
         0,
         {{1, 1, {}}, {3, 1, {}}},
         amountOff(1),
         {{1, 0, 0, 1}, {3, 1, 0, 2}},
         {4, 1, 0, 3}},
        {"a line whose gross rounds to 0 gets no discount",
         kEx,
         0,
         {{100, 0.001, {}, percentOff(10)}, {1000, 1, {}}},
         percentOff(10),
         {{0, 0, 0, 0}, {1000, 100, 0, 900}},
         {1000, 100, 0, 900}},
        {"a percent over 100 takes the whole line",
         kEx,
         16,
         {{999, 1, {}, percentOff(150)}, {500, 1, {}}},
         kNoDiscount,
         {{999, 999, 0, 0}, {500, 0, 80, 580}},
         {1499, 999, 80, 580}},
        {"a bill percent over 100 takes the whole bill",
         kEx,
         16,
         {{999, 1, {}}, {500, 2, {}}},
         percentOff(250),
         {{999, 999, 0, 0}, {1000, 1000, 0, 0}},
         {1999, 1999, 0, 0}},
        {"a line amount above its gross takes the gross",
         kEx,
         0,
         {{999, 1, {}, amountOff(5000)}},
         kNoDiscount,
         {{999, 999, 0, 0}},
         {999, 999, 0, 0}},
        {"a bill discount above the nets is held to them",
         kEx,
         16,
         {{1050, 2, {}}, {999, 1, {}, percentOff(10)}},
         amountOff(5000),
         {{2100, 2100, 0, 0}, {999, 999, 0, 0}},
         {3099, 3099, 0, 0}},
        {"a bill of 100 percent leaves nothing to pay",
         kIn,
         16,
         {{1050, 2, {}}, {999, 1, {}}},
         percentOff(100),
         {{2100, 2100, 0, 0}, {999, 999, 0, 0}},
         {3099, 3099, 0, 0}},
        {"tax included at rate 0",
         kIn,
         0,
         {{1050, 2, 0}},
         amountOff(50),
         {{2100, 50, 0, 2050}},
         {2100, 50, 0, 2050}},
        {"a product without a rate takes the default; a rate of 0 is its own",
         kEx,
         16,
         {{1000, 1, {}}, {1000, 1, 0}},
         kNoDiscount,
         {{1000, 0, 160, 1160}, {1000, 0, 0, 1000}},
         {2000, 0, 160, 2160}},
        {"quantities and rates count by their decimal value",
         kEx,
         0,
         {{100, 0.145, 7.5}, {3000, 1, 1.15}},
         kNoDiscount,
         {{15, 0, 1, 16}, {3000, 0, 35, 3035}},
         {3015, 0, 36, 3051}},
        {"a weighed line and a fee line, tax included",
         kIn,
         5,
         {{250, 2.5, {}}, {12000, 1, 0, amountOff(2000)}},
         percentOff(10),
         {{625, 63, 27, 562}, {12000, 3000, 0, 9000}},
         {12625, 3063, 27, 9562}},
    };
    // Halves round up by decimal value, although 0.145 has no exact binary form: 100 x 0.145 =
    // 14.5 gives 15, and 1.15 percent of 3000 = 34.5 gives 35. In the last case 10 percent of 625
    // + 10000 is 1062.5, so 1063 is shared out as 63 and 1000.
    for (const auto& c : cases) {
        const BillTotals t = totals(billOf(c.lines, c.billDiscount), settingsOf(c.mode, c.defaultRate));
        std::vector<Priced> priced;
        for (const SaleLine& l : t.lines) priced.push_back({l.gross, l.discount, l.tax, l.total});
        // Comparing the vectors also checks the number of lines, including none for the empty
        // bill.
        EXPECT_EQ(priced, c.priced) << c.name;
        EXPECT_EQ((Priced{t.subtotal, t.discounts, t.tax, t.total}), c.sums) << c.name;
    }
}

TEST(BillTotals, CopiesProductAndSellerIntoThePricedLines) {
    Product book = item("Reader 3", 1250);
    book.sku = "RD-3";
    book.unit = "box";
    book.cost = 800;
    Product fee = item("Exam fee", 3000, 0);
    fee.isService = true;
    Bill bill(kStarted);
    addProduct(bill, book, "t1", "Asha");
    addProduct(bill, fee);
    // The line's own price now differs from the product's 1250. The gross must follow the line, 3
    // x 1200 = 3600, while the cost still comes from the product.
    bill.lines[0].unitPrice = 1200;
    bill.lines[0].qty = 3;

    const BillTotals t = totals(bill, settingsOf(kEx, 8));
    ASSERT_EQ(t.lines.size(), 2u);
    const SaleLine& a = t.lines[0];
    EXPECT_EQ(a.productId, book.id);
    EXPECT_EQ(a.name, "Reader 3");
    EXPECT_EQ(a.sku, "RD-3");
    EXPECT_EQ(a.unit, "box");
    EXPECT_FALSE(a.isService);
    EXPECT_EQ(a.qty, 3);
    EXPECT_EQ(a.unitPrice, 1200);
    EXPECT_EQ(a.unitCost, 800);
    // The book has no rate, so the default of 8 is written into the priced line; the fee below
    // keeps its own 0.
    EXPECT_EQ(a.taxRate, 8);
    EXPECT_EQ(a.staffId, "t1");
    EXPECT_EQ(a.staffName, "Asha");
    EXPECT_EQ(a.gross, 3600);
    const SaleLine& b = t.lines[1];
    EXPECT_EQ(b.productId, fee.id);
    EXPECT_TRUE(b.isService);
    EXPECT_EQ(b.taxRate, 0);
    EXPECT_EQ(b.staffId, "");
}

// The bill stores no rate for such a product, so the same bill gives a different tax under each
// setting. Included at 25 percent, the tax within 1000 is 1000 x 25 / 125 = 200.
TEST(BillTotals, TaxesAtTheDefaultRateOfTheMoment) {
    Bill bill(kStarted);
    addProduct(bill, item("Pencil", 1000));
    EXPECT_EQ(totals(bill, settingsOf(kEx, 16)).tax, 160);
    EXPECT_EQ(totals(bill, settingsOf(kEx, 5)).tax, 50);
    EXPECT_EQ(totals(bill, settingsOf(kIn, 25)).tax, 200);
}

TEST(BillTotals, TwoHundredLinesKeepEveryLineWithinItsBounds) {
    std::vector<LineIn> lines;
    for (int j = 0; j < 200; ++j) {
        // The cycles of 4, 3 and 5 share no factor, so every mix of quantity, rate and discount
        // turns up within the first 60 lines.
        lines.push_back({100 + j * 13, 1 + (j % 4) * 0.25, j % 3 == 0 ? std::optional<double>{} : 7.5,
                         j % 5 == 0 ? percentOff(5) : kNoDiscount});
    }
    for (const TaxMode mode : {kEx, kIn}) {
        const BillTotals t = totals(billOf(lines, amountOff(4321)), settingsOf(mode, 16));
        ASSERT_EQ(t.lines.size(), 200u);
        std::int64_t subtotal = 0, discounts = 0, tax = 0, total = 0, ownDiscounts = 0;
        for (std::size_t j = 0; j < t.lines.size(); ++j) {
            const SaleLine& l = t.lines[j];
            // Quantities are multiples of 0.25, which double holds exactly, so llround is a
            // reliable reference here, halves included.
            EXPECT_EQ(l.gross, std::llround(static_cast<double>(lines[j].price) * lines[j].qty)) << j;
            EXPECT_GE(l.discount, 0) << j;
            EXPECT_LE(l.discount, l.gross) << j;
            // Included tax is already part of the net amount and must not be added again.
            EXPECT_EQ(l.total, mode == kEx ? l.gross - l.discount + l.tax : l.gross - l.discount) << j;
            subtotal += l.gross;
            discounts += l.discount;
            tax += l.tax;
            total += l.total;
            // Recomputes the line's own discount, so that what remains of the sum must be the bill
            // discount.
            ownDiscounts += amountOf(lines[j].discount, l.gross);
        }
        EXPECT_EQ(discounts, ownDiscounts + 4321);  // the bill discount is spread whole
        EXPECT_EQ((Priced{t.subtotal, t.discounts, t.tax, t.total}),
                  (Priced{subtotal, discounts, tax, total}));
    }
}

TEST(BillTotals, EqualSharesAcrossTwoHundredLinesFollowBillOrder) {
    const std::vector<LineIn> lines(200, LineIn{10, 1, 0});
    const BillTotals t = totals(billOf(lines, amountOff(150)), settingsOf(kEx, 0));
    // Each line's share is 150 x 10 / 2000 = 0.75, so none gets a whole unit at first and all
    // fractions tie. The 150 units then go one each to the first 150 lines.
    for (std::size_t j = 0; j < t.lines.size(); ++j) EXPECT_EQ(t.lines[j].discount, j < 150 ? 1 : 0) << j;
    EXPECT_EQ(t.total, 2000 - 150);
}

TEST(BillTotals, RefusesAmountsBeyondSixtyFourBits) {
    struct Case {
        const char* name;
        TaxMode mode;
        std::vector<LineIn> lines;
        std::string_view message;
    };
    // The first product is 10^22, far above the 64-bit limit of about 9.2 x 10^18. In the second
    // case each line fits alone and only their sum exceeds kMaxAmount. An included rate of -100
    // would make the divisor 100 + rate zero, hence its different message.
    const Case cases[] = {
        {"quantity times price", kEx, {{10'000'000'000'000'000, 1'000'000, 0}}, kAmountTooLarge},
        {"sum of the lines", kEx, {{kMaxAmount / 2 + 1, 1, 0}, {kMaxAmount / 2 + 1, 1, 0}}, kAmountTooLarge},
        {"price and added tax", kEx, {{kMaxAmount - 10, 1, 16}}, kAmountTooLarge},
        {"a huge rate", kEx, {{1000, 1, 1e30}}, kAmountTooLarge},
        {"an included rate of -100", kIn, {{1000, 1, -100}}, kTaxRateOutOfRange},
    };
    for (const auto& c : cases) {
        try {
            totals(billOf(c.lines), settingsOf(c.mode, 0));
            ADD_FAILURE() << c.name;
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), c.message) << c.name;
        }
    }
    // The largest amounts that fit are priced.
    const BillTotals t = totals(billOf({{kMaxAmount, 1, 0}}), settingsOf(kEx, 0));
    EXPECT_EQ(t.total, kMaxAmount);
}

TEST(DiscountAmountOf, StaysBetweenZeroAndTheGross) {
    struct Case {
        const char* name;
        Discount discount;
        std::int64_t gross;
        std::int64_t expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A percent above 0 takes precedence over the amount. NaN fails that comparison, so it falls
    // through to the amount just as -5 does. Results round half up, 10 percent of 5 being 0.5 and
    // giving 1, and are then held between 0 and the gross; a negative gross gives 0.
    const Case cases[] = {
        {"no discount", kNoDiscount, 999, 0},
        {"percent", percentOff(10), 999, 100},
        {"percent rounds half up", percentOff(10), 5, 1},
        {"percent 100", percentOff(100), 999, 999},
        {"percent over 100", percentOff(150), 999, 999},
        {"amount", amountOff(250), 999, 250},
        {"amount above the gross", amountOff(2000), 999, 999},
        {"negative amount", amountOff(-100), 999, 0},
        {"a percent that is not above 0 leaves the amount", Discount{-5, 300}, 999, 300},
        {"a percent that is not a number is not above 0", Discount{nan, 0}, 999, 0},
        {"gross 0", percentOff(50), 0, 0},
        {"negative gross", amountOff(10), -40, 0},
        {"the largest gross", percentOff(100), kMaxAmount, kMaxAmount},
    };
    for (const auto& c : cases) EXPECT_EQ(amountOf(c.discount, c.gross), c.expected) << c.name;
}

// A line takes another piece only if product, seller and current price match and it has no
// discount. Each step below breaks one of these conditions and expects a new line.
TEST(AddProduct, MergesOnlyIntoAnUnchangedLineOfTheSameSeller) {
    const Product pen = item("Pen", 150);
    Bill bill(kStarted);
    addProduct(bill, pen);
    addProduct(bill, pen);
    ASSERT_EQ(bill.lines.size(), 1u);
    EXPECT_EQ(bill.lines[0].qty, 2);
    EXPECT_EQ(bill.lines[0].unitPrice, 150);
    EXPECT_EQ(bill.lines[0].staffId, "");

    bill.lines[0].unitPrice = 120;  // price edited for this sale
    addProduct(bill, pen);
    ASSERT_EQ(bill.lines.size(), 2u);
    EXPECT_EQ(bill.lines[1].qty, 1);
    EXPECT_EQ(bill.lines[1].unitPrice, 150);

    bill.lines[1].discount = percentOff(10);
    addProduct(bill, pen);
    ASSERT_EQ(bill.lines.size(), 3u);
    EXPECT_TRUE(bill.lines[2].discount.isNone());

    addProduct(bill, pen, "s1", "Ben");  // another seller starts a line of their own
    addProduct(bill, pen, "s1", "Ben");
    ASSERT_EQ(bill.lines.size(), 4u);
    EXPECT_EQ(bill.lines[3].qty, 2);
    EXPECT_EQ(bill.lines[3].staffName, "Ben");
    addProduct(bill, pen);
    EXPECT_EQ(bill.lines[2].qty, 2);  // the first line that qualifies takes it

    // The copy keeps the pen's id, so the price alone prevents a merge with the line at 150.
    Product repriced = pen;
    repriced.price = 175;  // the item's price changed after the line was made
    addProduct(bill, repriced);
    ASSERT_EQ(bill.lines.size(), 5u);
    EXPECT_EQ(bill.lines[4].unitPrice, 175);

    addProduct(bill, item("Pen", 150));  // same name and price, another item
    EXPECT_EQ(bill.lines.size(), 6u);
}

TEST(AddProduct, KeepsMergedQuantitiesToThreeDecimals) {
    const Product cloth = item("Cloth", 400);
    Bill bill(kStarted);
    addProduct(bill, cloth);
    bill.lines[0].qty = 0.1;
    addProduct(bill, cloth);
    // EXPECT_EQ compares doubles without tolerance, so the merged quantity must be the very value
    // of the literal 1.1.
    EXPECT_EQ(bill.lines[0].qty, 1.1);
    bill.lines[0].qty = 0.2;
    addProduct(bill, cloth);
    addProduct(bill, cloth);
    EXPECT_EQ(bill.lines[0].qty, 2.2);
}

TEST(BillQuantity, SumsTheLineQuantities) {
    EXPECT_EQ(billQuantity(Bill(kStarted)), 0);
    // Quantities are added across different products, whatever their prices, and fractions count
    // in full: 1.5 + 2 = 3.5.
    EXPECT_EQ(billQuantity(billOf({{100, 1.5, {}}, {200, 2, {}}})), 3.5);
}

}  // namespace
}  // namespace tessaro
