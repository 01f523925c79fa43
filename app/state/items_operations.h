#pragma once

#include <string>

#include "app/catalogue/item_operations.h"
#include "app/state/app_state.h"

namespace tessaro {

// The app state's operations of the items screen. Each runs its checked operation and commits: a refusal
// changes nothing; a failed write keeps the change and throws WriteOwed.

// A retry after a failed write adds nothing again and writes the item and its opening-stock move once more.
Product& saveProduct(AppState& app, const Product& product);
ProductRemoval deleteProduct(AppState& app, const Product& product);
void countStock(AppState& app, const Product& product, const std::string& reason, double counted);

}  // namespace tessaro
