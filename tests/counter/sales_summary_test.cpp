/*
 * Checks how a period is chosen, how its sales and refunds add up, and that a cache of summaries
 * gives the same figures as a fresh count. periodRange turns a range and a clock into two
 * midnights, the second exclusive, and summarizeSales counts the sales between them. The worked
 * figures are settled on a handful of sales first. SalesSummaryCache is then compared with
 * summarizeSales after each of a series of changes to one list, so summarizeSales serves as the
 * measure for the cache.
 */
#include "app/counter/sales_summary.h"

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(PeriodRangeTest, BoundsAreLocalMidnights) {
    struct Case {
        const char* name;
        LocalTime now;
        ReportRange range;
        LocalTime from, to;
    };
    // The end is the midnight after the last day counted. Ranges of days include today, so the
    // last 7 days go back 6 from 10 March to the 4th, and the last 30 go back 29 to 9 February.
    const std::vector<Case> cases = {
        {"today", {2025, 3, 10, 15, 20}, ReportRange::today, {2025, 3, 10}, {2025, 3, 11}},
        {"yesterday on the 1st is the last day of the month before",
         {2025, 3, 1, 0, 5},
         ReportRange::yesterday,
         {2025, 2, 28},
         {2025, 3, 1}},
        {"last 7 days", {2025, 3, 10, 9}, ReportRange::week, {2025, 3, 4}, {2025, 3, 11}},
        {"last 30 days over a month end", {2025, 3, 10, 9}, ReportRange::month, {2025, 2, 9}, {2025, 3, 11}},
        {"this month on the 1st is today",
         {2025, 3, 1, 23, 59},
         ReportRange::thisMonth,
         {2025, 3, 1},
         {2025, 3, 2}},
        {"this month", {2025, 3, 10, 9}, ReportRange::thisMonth, {2025, 3, 1}, {2025, 3, 11}},
        {"the year's end", {2025, 12, 31, 22}, ReportRange::today, {2025, 12, 31}, {2026, 1, 1}},
        {"across a daylight-saving change the days stay whole",
         {2025, 4, 2, 10},
         ReportRange::week,
         {2025, 3, 27},
         {2025, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [from, to] = periodRange(c.range, c.now);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

// Gross is given outright and not worked out from the quantity, so each figure can be chosen
// freely. Net is gross less discount, and total adds the tax to it: 1000, 100 and 90 give net 900
// and total 990.
SaleLine line(const std::string& productId, double qty, std::int64_t gross, std::int64_t discount,
              std::int64_t tax, std::int64_t unitCost, bool isService = false) {
    SaleLine l;
    l.productId = productId;
    l.name = productId == "pen" ? "Pen" : productId == "fee" ? "Trip fee" : productId;
    l.qty = qty;
    l.gross = gross;
    l.discount = discount;
    l.tax = tax;
    l.total = gross - discount + tax;
    l.unitCost = unitCost;
    l.isService = isService;
    return l;
}

// The payments are taken as given and are not checked against the lines, so a test has to make
// them match the total itself.
Sale sale(const LocalTime& time, std::vector<SaleLine> lines, std::vector<Payment> payments,
          SaleKind kind = SaleKind::sale) {
    return Sale(kind == SaleKind::sale ? "S" : "R", kind, time, std::move(lines), std::move(payments),
                std::nullopt, "", "", "", TaxMode::exclusive);
}

TEST(SummarizeSalesTest, AnEmptyPeriodIsZerosWithEveryMethod) {
    const SalesSummary s = summarizeSales({}, {2025, 3, 10}, {2025, 3, 11});
    EXPECT_EQ(s.salesCount + s.refundCount, 0);
    EXPECT_EQ(s.total, 0);
    // Methods without payments are still listed, with zero, so a reader of byMethod finds all five
    // in a fixed order.
    ASSERT_EQ(s.byMethod.size(), 5u);
    EXPECT_EQ(s.byMethod[0], std::make_pair(PayMethod::cash, std::int64_t{0}));
    EXPECT_EQ(s.byMethod[4].first, PayMethod::other);
    EXPECT_TRUE(s.topProducts(10).empty());
    // With no net sales there is nothing to divide by, and the margin is defined as 0.
    EXPECT_EQ(s.margin(), 0);
}

TEST(SummarizeSalesTest, RefundsCountAgainstTheSalesOfTheirOwnPeriod) {
    const LocalTime from{2025, 3, 10}, to{2025, 3, 11};
    std::list<Sale> sales;
    // Last month's sale: its refund today counts today, with a minus sign.
    sales.push_back(sale({2025, 2, 20, 10}, {line("pen", 1, 400, 0, 0, 100)}, {{PayMethod::cash, 400}}));
    // The main sale: pen net 900 with tax 90, and a fee of 500 marked as a service, paid 990 in
    // cash and 500 by card. The fee mark is what separates feeItemsNet from shopItemsNet.
    sales.push_back(sale({2025, 3, 10, 9, 15},
                         {line("pen", 2.5, 1000, 100, 90, 333), line("fee", 1, 500, 0, 0, 0, true)},
                         {{PayMethod::cash, 990}, {PayMethod::card, 500}}));
    sales.push_back(sale({2025, 3, 10, 14}, {line("pen", 1, 400, 40, 36, 333)}, {{PayMethod::cash, 396}},
                         SaleKind::refund));
    // The last second of the day still counts, while the next sale, at the midnight that ends the
    // period, does not.
    sales.push_back(
        sale({2025, 3, 10, 23, 59, 59}, {line("pen", 1, 100, 0, 0, 50)}, {{PayMethod::mobile, 100}}));
    sales.push_back(
        sale({2025, 3, 11}, {line("pen", 1, 99999, 0, 0, 0)}, {{PayMethod::cash, 99999}}));  // tomorrow

    const SalesSummary s = summarizeSales(sales, from, to);
    EXPECT_EQ(s.salesCount, 2);
    EXPECT_EQ(s.refundCount, 1);
    // Gross and discounts come from sales alone. The refund's 400 and its discount of 40 appear
    // only in the figures it reduces, such as net, which loses 360.
    EXPECT_EQ(s.gross, 1000 + 500 + 100);
    EXPECT_EQ(s.discounts, 100);
    EXPECT_EQ(s.refunded, 396);
    EXPECT_EQ(s.tax, 90 - 36);
    // 1590 from the two sales less the 396 given back leaves 1194, tax included; net leaves the
    // tax out and comes to 1140.
    EXPECT_EQ(s.total, 990 + 500 + 100 - 396);
    EXPECT_EQ(s.net, (900 + 500 + 100) - 360);
    // 2.5 × 333 costs 833 (832.5 rounded away from zero); the refund of one takes 333 off.
    EXPECT_EQ(s.cost, 833 + 0 + 50 - 333);
    // Refunds do not lower the number of items sold. The quantity of a single product does drop,
    // so Pen shows 2.5 below.
    EXPECT_EQ(s.itemsSold, 2.5 + 1 + 1);
    EXPECT_EQ(s.methodAmount(PayMethod::cash), 990 - 396);
    EXPECT_EQ(s.methodAmount(PayMethod::card), 500);
    EXPECT_EQ(s.methodAmount(PayMethod::mobile), 100);
    EXPECT_EQ(s.byHour[9], 1490);
    // An hour that saw only a refund goes negative.
    EXPECT_EQ(s.byHour[14], -396);
    EXPECT_EQ(s.byHour[23], 100);
    EXPECT_EQ(s.byDay, (std::map<std::string, std::int64_t>{{"2025-03-10", 1490 - 396 + 100}}));
    EXPECT_EQ(s.feeItemsNet, 500);
    EXPECT_EQ(s.shopItemsNet, 900 + 100 - 360);

    // The items are ordered by net sales: Pen has 640 and Trip fee 500.
    const auto top = s.topProducts(10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->name, "Pen");
    EXPECT_EQ(top[0]->qty, 2.5 + 1 - 1);
    EXPECT_EQ(top[0]->net, 900 + 100 - 360);
    EXPECT_EQ(top[0]->profit, (900 - 833) + (100 - 50) - (360 - 333));
    EXPECT_EQ(top[1]->name, "Trip fee");
    EXPECT_EQ(s.topProducts(1).size(), 1u);
    EXPECT_DOUBLE_EQ(s.margin(), static_cast<double>(s.net - s.cost) / static_cast<double>(s.net));
    EXPECT_EQ(s.profit(), s.net - s.cost);
    // The refund is added back before dividing by the number of sales: (1194 + 396) / 2 = 795.
    EXPECT_EQ(s.averageBill(), (s.total + s.refunded) / 2) << "what the two sales brought before the refund";
}

// Every figure of two summaries, for comparing the kept periods with one pass over the sales: the same to the
// last bit, items in the same order.
void expectSame(const SalesSummary& a, const SalesSummary& b) {
    EXPECT_EQ(a.from, b.from);
    EXPECT_EQ(a.to, b.to);
    EXPECT_EQ(std::tie(a.salesCount, a.refundCount, a.gross, a.discounts, a.refunded, a.net, a.tax, a.total,
                       a.cost, a.feeItemsNet, a.shopItemsNet, a.itemsSold),
              std::tie(b.salesCount, b.refundCount, b.gross, b.discounts, b.refunded, b.net, b.tax, b.total,
                       b.cost, b.feeItemsNet, b.shopItemsNet, b.itemsSold));
    EXPECT_EQ(a.byMethod, b.byMethod);
    EXPECT_EQ(a.byHour, b.byHour);
    EXPECT_EQ(a.byDay, b.byDay);
    // Must come before the loop, which steps through both containers together and would run past
    // the end of a shorter second one.
    ASSERT_EQ(a.byProduct.size(), b.byProduct.size());
    auto other = b.byProduct.begin();
    for (const auto& [id, row] : a.byProduct) {
        EXPECT_EQ(id, other->first);
        EXPECT_EQ(std::tie(row.name, row.qty, row.net, row.profit),
                  std::tie(other->second.name, other->second.qty, other->second.net, other->second.profit));
        ++other;
    }
}

TEST(SalesSummaryCacheTest, GivesExactlyOnePassThroughSalesRefundsLoadsAndReplacedData) {
    std::list<Sale> sales;
    int n = 0;
    // Each call counts n up, so no two sales are alike and a mix-up shows in the figures. Product
    // and method change with n, and the payment equals the line's total: for n = 1, gross 100 less
    // 1 plus 7 is 106.
    const auto sell = [&](const LocalTime& t, SaleKind kind = SaleKind::sale) {
        ++n;
        // Quantities in tenths, so that a sum in another order would differ in its last bits.
        const std::string product = n % 4 == 0 ? "pen" : n % 4 == 1 ? "fee" : n % 4 == 2 ? "ink" : "new";
        return sale(t, {line(product, 0.1 * n, 100 * n, n, 7, 33, product == "fee")},
                    {{static_cast<PayMethod>(n % 5), 100 * n - n + 7}}, kind);
    };
    for (int day = 1; day <= 20; ++day) {
        for (int hour : {8, 12, 17}) sales.push_back(sell({2025, 3, day, hour}));
    }
    const LocalTime now{2025, 3, 20, 18};
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The changes run one after another on the same list, each on what the last one left, so the
    // order of the steps is part of the test. Since n also counts on, moving a step changes the
    // sales made after it.
    const std::vector<Step> steps = {
        {"the first load", [] {}},
        {"nothing new", [] {}},
        {"a sale and a refund today",
         [&] {
             sales.push_back(sell({2025, 3, 20, 18}));
             sales.push_back(sell({2025, 3, 20, 18, 5}, SaleKind::refund));
         }},
        {"a refund of a sale of last month",
         [&] {
             sales.push_back(sell({2025, 3, 20, 18, 6}, SaleKind::refund));
         }},
        {"a sale rung with the clock set back",
         [&] {
             // The list is no longer in order of time from here on: a sale of the 12th follows
             // those of the 20th.
             sales.push_back(sell({2025, 3, 12, 9}));
         }},
        {"a sale rung tomorrow by the clock",
         [&] {
             sales.push_back(sell({2025, 3, 21, 9}));
         }},
        {"an older day loaded in the middle",
         [&] {
             auto at = sales.begin();
             // Past the three sales of 1 March, so the new one at 20:00 stands in its place by
             // time, in the middle of sales already counted.
             std::advance(at, 3);
             sales.insert(at, sell({2025, 3, 1, 20}));
         }},
        {"an older day loaded at the front",
         [&] {
             sales.push_front(sell({2025, 2, 25, 10}));
         }},
        {"the last sale gone", [&] { sales.pop_back(); }},
        {"the last sale replaced by another",
         [&] {
             // The list is as long after this step as before it, so its length alone cannot show
             // that something changed.
             sales.pop_back();
             sales.push_back(sell({2025, 3, 20, 18, 7}));
         }},
        {"the data replaced by other sales",
         [&] {
             std::list<Sale> other;
             for (int day = 5; day <= 20; ++day) other.push_back(sell({2025, 3, day, 10}));
             // The whole list is exchanged while the caches live on, so nothing they kept from the
             // old sales may enter the new figures.
             sales = std::move(other);
         }},
        {"no sales at all", [&] { sales.clear(); }},
        {"the first sale after none",
         [&] {
             sales.push_back(sell({2025, 3, 20, 9}));
         }},
    };
    // One cache for each period, as a screen kept on one chip; one for every period in turn, as a user going
    // through the chips; and one for a period that does not start at midnight.
    std::array<SalesSummaryCache, kReportRanges.size()> byRange;
    SalesSummaryCache chips;
    SalesSummaryCache partial;
    // Starting at noon cuts through a day, so figures kept by whole days would not be enough for
    // the 15th.
    const LocalTime noon{2025, 3, 15, 12};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The change comes before any summary, so the full pass and the caches see the same list.
        step.change();
        for (std::size_t r = 0; r < kReportRanges.size(); ++r) {
            SCOPED_TRACE(std::string(reportRangeLabel(kReportRanges[r])));
            const auto [from, to] = periodRange(kReportRanges[r], now);
            const SalesSummary full = summarizeSales(sales, from, to);
            expectSame(byRange[r].summarize(sales, from, to), full);
            // This cache gets a different period at each call, so it must not hand back the
            // figures of the range asked for just before.
            expectSame(chips.summarize(sales, from, to), full);
        }
        expectSame(partial.summarize(sales, noon, now), summarizeSales(sales, noon, now));
    }
}

}  // namespace
}  // namespace tessaro
