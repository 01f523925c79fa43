#pragma once

#include "app/data/data_service.h"
#include "app/data/data_set.h"
#include "app/data/file_store.h"
#include "app/state/app_state.h"

namespace tessaro {

// What only the app state's own operations (app/state) and tests reach: screens read the data through
// AppState::data() and change it through the operations, which end in a commit.

// The file store behind the app state (backup, restore, loading older periods).
FileStore& storeOf(AppState& app);
// The data set to change.
DataSet& mutableData(AppState& app);
// The checked operations over the data; what they touch is what the next commit writes and notifies.
DataService& serviceOf(AppState& app);
// The till's open bill to change; a change of it alone is notified as Change::openBill.
Bill& mutableOpenBill(AppState& app);
// The reports' period sums kept over the sales in memory (see loadSalesSummary).
SalesSummaryCache& salesSummariesOf(AppState& app);

}  // namespace tessaro
