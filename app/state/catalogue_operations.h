#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/catalogue/import_mapping.h"
#include "app/catalogue/receive_stock.h"
#include "app/catalogue/suppliers.h"
#include "app/state/app_state.h"

namespace tessaro {

// The app state's operations of suppliers, deliveries and imports. Each runs its checked operation and
// commits: a refusal changes nothing; a failed write keeps the change and throws WriteOwed. Ids made by the
// caller once per dialog make a retry add nothing twice.

Supplier& saveSupplier(AppState& app, const Supplier& candidate);
const AccountEntry& paySupplier(AppState& app, const std::string& supplierId, std::int64_t amount,
                                const std::string& entryId);
// The total of the delivery.
std::int64_t receiveStock(AppState& app, const std::vector<ReceiveLine>& lines, std::int64_t paid,
                          const std::string& ref, const std::optional<std::string>& supplierId,
                          const std::string& entryId);
// Merges the table into the catalogue in the store's currency; a table without a name or price column
// changes no item (products.json is still written).
ImportResult importProducts(AppState& app, const ImportTable& table);
// Stores rows that were mapped elsewhere (mapImportRows) against the catalogue as it still is.
void storeImportedProducts(AppState& app, const ImportResult& result);

}  // namespace tessaro
