#include "app/state/report_operations.h"

#include "app/state/store_access.h"

namespace tessaro {

SalesSummary loadSalesSummary(AppState& app, const LocalTime& from, const LocalTime& to,
                              SalesSummaryCache& cache) {
    const std::size_t before = mutableData(app).sales.size();
    storeOf(app).loadSalesRange(mutableData(app), from, to);
    if (mutableData(app).sales.size() != before) app.notify(Change::sales);
    return cache.summarize(mutableData(app).sales, from, to);
}

}  // namespace tessaro
