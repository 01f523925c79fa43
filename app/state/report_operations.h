#pragma once

#include "app/counter/sales_summary.h"
#include "app/state/app_state.h"

namespace tessaro {

// The reports' summary of [from, to): the stored sales days of the period not yet in memory are read first
// (they stay for the rest of the run, and the sales history lists them too, so their arrival is notified as a
// change of the sales), then every sale in memory in the period is summed. The sums are kept in the app state
// for the rest of the run: a period asked for again adds only the sales made since, and a load or a restore
// forgets them.
SalesSummary loadSalesSummary(AppState& app, const LocalTime& from, const LocalTime& to);

// Whether the summary of [from, to) is at hand: its days are in memory and its sums kept, so loading it costs
// only the sales made since it was last asked for, and reads nothing from the disk.
bool salesSummaryAtHand(AppState& app, const LocalTime& from, const LocalTime& to);

}  // namespace tessaro
