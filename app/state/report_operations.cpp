#include "app/state/report_operations.h"

#include "app/state/store_access.h"

namespace tessaro {

SalesSummary loadSalesSummary(AppState& app, const LocalTime& from, const LocalTime& to) {
    const std::size_t before = mutableData(app).sales.size();
    storeOf(app).loadSalesRange(mutableData(app), from, to);
    if (mutableData(app).sales.size() != before) app.notify(Change::sales);
    return salesSummariesOf(app).summarize(mutableData(app).sales, from, to);
}

bool salesSummaryAtHand(AppState& app, const LocalTime& from, const LocalTime& to) {
    // A period summed before had its days read then; they stay in memory until a load or a restore, which
    // forgets the sums as well.
    return !app.loading() && salesSummariesOf(app).holds(from, to);
}

}  // namespace tessaro
