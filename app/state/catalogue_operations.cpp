/*
 * Runs each supplier, delivery and import change through the service, which alters the data in
 * memory, then commits so that the changed documents are written. An exception from the service
 * skips the commit, while a failed write throws from the commit itself, when the change is already
 * in memory.
 */
#include "app/state/catalogue_operations.h"
#include "app/state/store_access.h"

#include <stdexcept>

namespace tessaro {

Supplier& saveSupplier(AppState& app, const Supplier& candidate) {
    // Only the id is kept across the commit, because a listener may change the suppliers map and
    // leave a reference dangling; the record is looked up again afterwards.
    const std::string id = saveSupplier(serviceOf(app), candidate).id;
    app.commit();
    Supplier* stored = mutableData(app).suppliers.find(id);
    if (!stored) throw std::logic_error("the saved supplier is no longer in the suppliers map");
    return *stored;
}

const AccountEntry& paySupplier(AppState& app, const std::string& supplierId, std::int64_t amount,
                                const std::string& entryId) {
    const AccountEntry& entry = paySupplier(serviceOf(app), supplierId, amount, entryId);
    app.commit();
    return entry;
}

std::int64_t receiveStock(AppState& app, const std::vector<ReceiveLine>& lines, std::int64_t paid,
                          const std::string& ref, const std::optional<std::string>& supplierId,
                          const std::string& entryId) {
    const std::int64_t total = receiveStock(serviceOf(app), lines, paid, ref, supplierId, entryId);
    app.commit();
    return total;
}

void storeImportedProducts(AppState& app, const ImportResult& result) {
    storeImportedProducts(serviceOf(app), result);
    app.commit();
}

ImportResult importProducts(AppState& app, const ImportTable& table) {
    ImportResult result = importProducts(serviceOf(app), table, mutableData(app).settings.currency);
    app.commit();
    return result;
}

}  // namespace tessaro
