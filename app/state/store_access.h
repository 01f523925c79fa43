#pragma once

#include "app/data/file_store.h"
#include "app/state/app_state.h"

namespace tessaro {

// The file store behind the app state. Only the app state's own operations (backup, restore, loading older
// periods) and tests reach it; screens change data through the app-state operations.
FileStore& storeOf(AppState& app);

}  // namespace tessaro
