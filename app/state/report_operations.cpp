#include "app/state/report_operations.h"

#include "app/state/store_access.h"

namespace tessaro {

SalesSummary loadSalesSummary(AppState& app, const LocalTime& from, const LocalTime& to,
                              SalesSummaryCache& cache) {
    const std::size_t before = app.data().sales.size();
    storeOf(app).loadSalesRange(app.data(), from, to);
    if (app.data().sales.size() != before) app.notify(Change::sales);
    return cache.summarize(app.data().sales, from, to);
}

}  // namespace tessaro
