#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalogue/receive_stock.h"
#include "app/catalogue/stock.h"
#include "app/counter/bill_totals.h"
#include "app/counter/refunds.h"
#include "app/data/money_math.h"
#include "counter_fixture.h"

namespace tessaro {
namespace {

class QuantityRoundingTest : public test::TillFixture {};

// Money times a real quantity is rounded once, on the exact decimal product, half away from zero, wherever
// it is worked out: receiving a delivery, the stock value, a bill line's gross, the till's cost of goods and
// a refund's share of a line of one unit. A product of reals lands just below these halves.
TEST_F(QuantityRoundingTest, EveryPlaceRoundsTheExactProductTheSameWay) {
    struct Case {
        double qty;
        std::int64_t amount;
        std::int64_t expected;
    };
    const Case cases[] = {
        {0.285, 100, 29},     // 28.5
        {0.145, 100, 15},     // 14.5
        {1.15, 10, 12},       // 11.5
        {2.675, 100, 268},    // 267.5
        {0.333, 100, 33},     // 33.3
        {1.005, 1000, 1005},  // exact
        {0.5, 3, 2},          // 1.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.qty) + " x " + std::to_string(c.amount));
        data = DataSet();
        Product& item = addItem("Rice", c.amount, c.qty, c.amount);

        EXPECT_EQ(receiveLinesTotal({ReceiveLine{item, c.qty, c.amount}}), c.expected) << "receiving";
        EXPECT_EQ(stockValueAtCost(data.products), c.expected) << "stock value";

        Bill priced(clock);
        priced.lines.push_back(BillLine{item, c.qty, c.amount, kNoDiscount, "", ""});
        const BillTotals bt = totals(priced, data.settings);
        ASSERT_EQ(bt.lines.size(), 1u);
        EXPECT_EQ(bt.lines[0].gross, c.expected) << "bill line";
        EXPECT_EQ(lineCost(c.amount, c.qty), c.expected) << "cost of goods";

        SaleLine one = bt.lines[0];
        one.qty = 1;
        one.gross = one.total = c.amount;
        one.tax = one.discount = 0;
        const Sale& sale =
            data.sales.emplace_back("S-1", SaleKind::sale, clock, std::vector<SaleLine>{one},
                                    std::vector<Payment>{}, std::nullopt, "", "", "", TaxMode::exclusive);
        EXPECT_EQ(sale.costOfGoods(), c.amount);
        if (c.qty < 1) {
            EXPECT_EQ(refundEstimate(sale, {{0, c.qty}}), c.expected) << "refund estimate";
            const Sale& r = refundSale(service, sale, {{0, c.qty}}, PayMethod::cash, false, "r");
            EXPECT_EQ(r.total(), c.expected) << "refund";
        }
    }
}

}  // namespace
}  // namespace tessaro
