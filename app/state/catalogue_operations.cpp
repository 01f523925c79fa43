#include "app/state/catalogue_operations.h"

#include <stdexcept>

namespace tessaro {

Supplier& saveSupplier(AppState& app, const Supplier& candidate) {
    const std::string id = saveSupplier(app.service(), candidate).id;
    app.commit(Change::suppliers);
    Supplier* stored = app.data().suppliers.find(id);
    if (!stored) throw std::logic_error("the saved supplier is no longer in the suppliers map");
    return *stored;
}

const AccountEntry& paySupplier(AppState& app, const std::string& supplierId, std::int64_t amount,
                                const std::string& entryId) {
    const AccountEntry& entry = paySupplier(app.service(), supplierId, amount, entryId);
    app.commit(Changes{Change::suppliers, Change::entries});
    return entry;
}

std::int64_t receiveStock(AppState& app, const std::vector<ReceiveLine>& lines, std::int64_t paid,
                          const std::string& ref, const std::optional<std::string>& supplierId,
                          const std::string& entryId) {
    const std::int64_t total = receiveStock(app.service(), lines, paid, ref, supplierId, entryId);
    app.commit(supplierId ? Changes{Change::products, Change::suppliers, Change::entries}
                          : Changes{Change::products});
    return total;
}

void storeImportedProducts(AppState& app, const ImportResult& result) {
    storeImportedProducts(app.service(), result);
    app.commit(Change::products);
}

ImportResult importProducts(AppState& app, const ImportTable& table) {
    ImportResult result = importProducts(app.service(), table, app.data().settings.currency);
    app.commit(Change::products);
    return result;
}

}  // namespace tessaro
