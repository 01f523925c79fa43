#include "app/catalogue/receive_stock.h"

#include <cmath>

#include "app/catalogue/stock.h"
#include "app/catalogue/suppliers.h"
#include "app/data/checked_money.h"
#include "app/data/money_math.h"
#include "app/data/text.h"
#include "app/shell/money.h"

namespace tessaro {

namespace {

[[noreturn]] void throwTooLarge() {
    throw UserError(std::string(kAmountTooLarge));
}

}  // namespace

std::int64_t receiveLinesTotal(const std::vector<ReceiveLine>& lines) {
    std::int64_t total = 0;
    for (const ReceiveLine& line : lines) {
        // The till's cost of goods rounds the same product the same way: 0.285 at 100 is 28.5 and costs 29.
        if (!std::isfinite(line.quantity)) throwTooLarge();
        total = addMoney(total, scaleMoney(line.unitCost, line.quantity));
    }
    return total;
}

std::int64_t paidNowFrom(std::string_view text, bool hasSupplier, std::int64_t total,
                         const Currency& currency) {
    if (!hasSupplier) return total;
    if (trimText(text).empty()) return 0;
    const auto paid = parseMoney(text, currency);
    if (!paid) throw UserError("Enter an amount.");
    return *paid;
}

std::int64_t averageCost(double stock, std::int64_t cost, double quantity, std::int64_t unitCost) {
    if (!(stock > 0)) return unitCost;
    if (!std::isfinite(stock) || !std::isfinite(quantity)) throwTooLarge();
    return averageOfMoney(cost, stock, unitCost, quantity);
}

std::int64_t receiveStock(DataService& service, const std::vector<ReceiveLine>& lines, std::int64_t paid,
                          const std::string& ref, const std::optional<std::string>& supplierId,
                          const std::string& entryId) {
    DataSet& data = service.data();
    if (lines.empty()) throw UserError("Add at least one product.");
    for (const ReceiveLine& line : lines) {
        if (!(line.quantity > 0)) throw UserError("Quantities must be more than zero.");
        if (line.unitCost < 0) throw UserError("Cost cannot be negative.");
        if (!isWithinQuantityLimit(line.quantity)) throwTooLarge();
    }
    const std::int64_t total = receiveLinesTotal(lines);
    if (paid < 0 || paid > total) throw UserError("Paid amount must be between zero and the total.");
    if (!supplierId && paid != 0 && paid != total) {
        throw UserError("Choose a supplier to record an unpaid balance.");
    }
    Supplier* supplier = nullptr;
    if (supplierId) {
        supplier = data.suppliers.find(*supplierId);
        // A supplier removed while the delivery was entered (a restore meanwhile) has no balance left to
        // owe on: refused, so that no unpaid part is put on a record that is not kept.
        if (!supplier) throw UserError(std::string(kSupplierGone));
    }

    // Work out every product's new cost and stock on copies first, in line order, so that a product on two
    // lines averages its second line with what the first left, and a refusal on any line changes nothing.
    // A line whose product left the map meanwhile still counts and is moved, but is not stored again.
    std::vector<Product> updated;
    std::vector<bool> stored;
    std::vector<std::size_t> slotOfLine;
    slotOfLine.reserve(lines.size());
    for (const ReceiveLine& line : lines) {
        std::size_t slot = 0;
        while (slot < updated.size() && updated[slot].id != line.product.id) ++slot;
        if (slot == updated.size()) {
            const Product* inMap = data.products.find(line.product.id);
            updated.push_back(inMap ? *inMap : line.product);
            stored.push_back(inMap != nullptr);
        }
        Product& product = updated[slot];
        product.cost = averageCost(product.stock, product.cost, line.quantity, line.unitCost);
        if (product.trackStock) {
            const double stock = roundQty(product.stock + line.quantity);
            if (!isWithinQuantityLimit(stock)) throwTooLarge();
            product.stock = stock;
        }
        slotOfLine.push_back(slot);
    }
    const std::int64_t balance = supplier ? addMoney(supplier->balance, total - paid) : 0;

    const LocalTime now = service.now();
    const std::string reference = ref.empty() ? "Receive " + isoDate(now) : ref;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Product& product = updated[slotOfLine[i]];
        StockMove move;
        move.productId = product.id;
        move.productName = product.name;
        move.delta = lines[i].quantity;
        move.reason = MoveReason::receive;
        move.time = now;
        move.ref = reference;
        move.note = supplier ? supplier->name : std::string();
        move.unitCost = lines[i].unitCost;
        data.moves.push_back(std::move(move));
    }
    for (std::size_t slot = 0; slot < updated.size(); ++slot) {
        if (stored[slot]) *data.products.find(updated[slot].id) = std::move(updated[slot]);
    }
    service.touch(DocRef::of(DocRef::Kind::products));
    service.touch(DocRef::movesMonth(now));
    if (supplier) {
        supplier->balance = balance;
        if (paid > 0) data.entries.push_back(supplierPaymentEntry(*supplier, paid, now, entryId, reference));
        service.touch(DocRef::of(DocRef::Kind::suppliers));
        service.touch(DocRef::entriesYear(now));
    }
    return total;
}

}  // namespace tessaro
