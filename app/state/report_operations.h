#pragma once

#include "app/counter/sales_summary.h"
#include "app/state/app_state.h"

namespace tessaro {

// The reports' summary of [from, to): the stored sales days of the period not yet in memory are read first
// (they stay for the rest of the run, and the sales history lists them too, so their arrival is notified as a
// change of the sales), then every sale in memory in the period is summed.
// `cache` keeps the days' sums between the reloads of one screen.
SalesSummary loadSalesSummary(AppState& app, const LocalTime& from, const LocalTime& to,
                              SalesSummaryCache& cache);

}  // namespace tessaro
