#include "app/state/report_operations.h"

#include "app/data/data_set.h"
#include "app/state/store_access.h"

namespace tessaro {

SalesSummary loadSalesSummary(AppState& app, const LocalTime& from, const LocalTime& to) {
    const std::size_t before = mutableData(app).sales.size();
    storeOf(app).loadSalesRange(mutableData(app), from, to);
    if (mutableData(app).sales.size() != before) app.notify(Change::sales);
    const DataSet& data = mutableData(app);
    // A period within one day (today's, the first a Reports open asks for) is summed afresh from that day's
    // sales alone.
    RecordIndex::Period<Sale> day;
    if (to <= from.startOfDay().addDays(1)) day = data.salesOfDay(from);
    return salesSummariesOf(app).summarize(data.sales, from, to, day.get());
}

bool salesSummaryAtHand(AppState& app, const LocalTime& from, const LocalTime& to) {
    // A period summed before had its days read then; they stay in memory until a load or a restore, which
    // forgets the sums as well.
    return !app.loading() && salesSummariesOf(app).holds(from, to);
}

}  // namespace tessaro
