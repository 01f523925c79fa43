#include "app/state/report_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/state/app_state.h"
#include "app/state/counter_operations.h"
#include "app/state/items_operations.h"
#include "tests/data/temp_folder.h"

namespace tessaro {
namespace {

void expectSame(const SalesSummary& kept, const SalesSummary& full) {
    EXPECT_EQ(kept.from, full.from);
    EXPECT_EQ(kept.to, full.to);
    EXPECT_EQ(kept.salesCount, full.salesCount);
    EXPECT_EQ(kept.refundCount, full.refundCount);
    EXPECT_EQ(kept.gross, full.gross);
    EXPECT_EQ(kept.refunded, full.refunded);
    EXPECT_EQ(kept.net, full.net);
    EXPECT_EQ(kept.total, full.total);
    EXPECT_EQ(kept.cost, full.cost);
    EXPECT_EQ(kept.itemsSold, full.itemsSold);
    EXPECT_EQ(kept.byMethod, full.byMethod);
    EXPECT_EQ(kept.byHour, full.byHour);
    EXPECT_EQ(kept.byDay, full.byDay);
    ASSERT_EQ(kept.byProduct.size(), full.byProduct.size());
    for (const auto& [id, row] : full.byProduct) {
        const ProductSales* k = kept.byProduct.find(id);
        ASSERT_NE(k, nullptr) << id;
        EXPECT_EQ(k->qty, row.qty) << id;
        EXPECT_EQ(k->net, row.net) << id;
    }
}

// The summaries the app state keeps for the reports against a fresh pass over the sales in memory, after each
// kind of change that reaches the sales. The clock can move on to another day.
TEST(ReportOperationsTest, KeptSummariesFollowSalesRefundsARestoreAndANewDay) {
    test::TempFolder temp;
    LocalTime now{2025, 3, 14, 9, 30};
    AppState app(temp.path(), [&now] { return now; });
    app.loadAppData({}, nullptr);
    Product pen("Pen", 1234);
    pen.stock = 100;
    const std::string penId = saveProduct(app, pen).id;
    const auto sell = [&](double qty, const std::string& id) {
        addToBill(app, *app.data().products.find(penId));
        setLineQty(app, 0, qty);
        completeSale(app, {Payment{PayMethod::cash, openBillTotals(app).total}}, 0, "", id);
    };
    sell(1, "a");
    std::string backup;

    struct Step {
        const char* name;
        std::function<void()> change;
        int todaysSales;  // as the kept summary must count them
    };
    const std::vector<Step> steps = {
        {"the first summing", [] {}, 1},
        {"a sale",
         [&] {
             backup = app.exportBackup();
             sell(1, "b");
         },
         2},
        {"a refund",
         [&] {
             applyRefund(app, app.data().sales.back(), {{0, 1.0}}, PayMethod::cash, true, "r");
         },
         2},
        // The restored list holds the same number of sales, with the same first and last ids as the one
        // summed before, but the last is another sale: only forgetting the sums on a restore shows it.
        {"a restore, then another sale under the same id",
         [&] {
             app.restoreBackup(backup);
             sell(3, "b");
             sell(2, "r");
         },
         3},
        {"the next day",
         [&] {
             now = LocalTime{2025, 3, 15, 8, 0};
         },
         0},
        {"a sale on the next day", [&] { sell(1, "c"); }, 1},
        {"a sale rung with the clock set back a day, then the clock put right",
         [&] {
             now = LocalTime{2025, 3, 14, 18, 0};
             sell(2, "d");
             now = LocalTime{2025, 3, 15, 9, 0};
             sell(1, "e");
         },
         2},
        // Summed afresh: today's period from the day's own sales, the others over the whole list.
        {"a restore of the list out of time order", [&] { app.restoreBackup(app.exportBackup()); }, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (ReportRange range : kReportRanges) {
            SCOPED_TRACE(std::string(reportRangeLabel(range)));
            const auto [from, to] = periodRange(range, now);
            const SalesSummary kept = loadSalesSummary(app, from, to);
            expectSame(kept, summarizeSales(app.data().sales, from, to));
            EXPECT_TRUE(salesSummaryAtHand(app, from, to));
            if (range == ReportRange::today) {
                EXPECT_EQ(kept.salesCount, step.todaysSales);
            }
        }
    }
}

TEST(ReportOperationsTest, NothingIsAtHandBeforeItsFirstSummingNorAfterARestore) {
    test::TempFolder temp;
    const LocalTime now{2025, 3, 14, 9, 30};
    AppState app(temp.path(), [now] { return now; });
    app.loadAppData({}, nullptr);
    const auto [from, to] = periodRange(ReportRange::week, now);
    EXPECT_FALSE(salesSummaryAtHand(app, from, to));
    loadSalesSummary(app, from, to);
    EXPECT_TRUE(salesSummaryAtHand(app, from, to));
    const auto [dayFrom, dayTo] = periodRange(ReportRange::today, now);
    EXPECT_FALSE(salesSummaryAtHand(app, dayFrom, dayTo));
    app.restoreBackup(app.exportBackup());
    EXPECT_FALSE(salesSummaryAtHand(app, from, to));
}

}  // namespace
}  // namespace tessaro
