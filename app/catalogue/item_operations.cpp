#include "app/catalogue/item_operations.h"

#include <algorithm>
#include <stdexcept>

#include "app/catalogue/item_editor.h"
#include "app/catalogue/stock.h"
#include "app/data/text.h"

namespace tessaro {

namespace {

// Stored untranslated: it is data, read by whoever looks at the moves later.
constexpr std::string_view kOpeningStockNote = "Opening stock";

bool isOpeningMoveOf(const StockMove& move, const std::string& productId) {
    return move.productId == productId && move.reason == MoveReason::adjust && move.note == kOpeningStockNote;
}

}  // namespace

ProductSave saveProduct(DataService& service, const Product& product) {
    DataSet& data = service.data();
    const std::string code(trimText(product.barcode));
    if (!code.empty()) {
        for (const auto& [id, other] : data.products) {
            if (id != product.id && other.barcode == code) {
                throw UserError("Barcode {code} is already used by {name}.",
                                {{"code", code}, {"name", other.name}});
            }
        }
    }
    const bool stored = data.products.contains(product.id);
    const bool opensStock = !stored && product.trackStock && product.stock != 0;
    if (!stored) checkOpeningStock(product.stock);
    checkLowStockLevel(product.lowStockAt);

    // Every change is made in memory before anything is written. Once the item is in the map a second save
    // of it (a retry after a failed write) adds no second opening-stock move.
    ProductSave result;
    if (opensStock) {
        StockMove move;
        move.productId = product.id;
        move.productName = product.name;
        move.delta = product.stock;
        move.reason = MoveReason::adjust;
        move.time = service.now();
        move.note = std::string(kOpeningStockNote);
        move.unitCost = product.cost;
        data.moves.push_back(std::move(move));
        result.addedOpeningMove = true;
    }
    result.product = &data.products.put(product.id, product);
    // The opening move still in memory is written again on every save, so a retry also gets it to disk.
    const auto opening = std::find_if(data.moves.rbegin(), data.moves.rend(),
                                      [&](const StockMove& m) { return isOpeningMoveOf(m, product.id); });
    if (opening != data.moves.rend()) {
        result.movesMonth = monthKey(opening->time);
        service.touch(DocRef::movesMonth(opening->time));
    }
    service.touch(DocRef::of(DocRef::Kind::products));
    return result;
}

ProductRemoval deleteProduct(DataService& service, const std::string& productId) {
    DataSet& data = service.data();
    // Written also when the item was gone already, so that a retry still writes.
    service.touch(DocRef::of(DocRef::Kind::products));
    Product* product = data.products.find(productId);
    if (!product) return ProductRemoval::notFound;
    const bool sold = std::any_of(data.sales.begin(), data.sales.end(), [&](const Sale& sale) {
        return std::any_of(sale.lines.begin(), sale.lines.end(),
                           [&](const SaleLine& line) { return line.productId == productId; });
    });
    if (sold) {
        // Receipts of its sales must still find it.
        product->active = false;
        return ProductRemoval::hidden;
    }
    data.products.erase(productId);
    return ProductRemoval::removed;
}

std::string countStock(DataService& service, const std::string& productId, const std::string& reason,
                       double counted) {
    DataSet& data = service.data();
    checkCountedQuantity(counted);
    Product* product = data.products.find(productId);
    if (!product) throw std::invalid_argument("there is no item with the id " + productId);
    const LocalTime time = service.now();
    const double delta = counted - product->stock;
    if (delta != 0) {
        product->stock = roundQty(product->stock + delta);
        StockMove move;
        move.productId = product->id;
        move.productName = product->name;
        move.delta = roundQty(delta);
        move.reason = MoveReason::count;
        move.time = time;
        move.note = reason;
        move.unitCost = product->cost;
        data.moves.push_back(std::move(move));
    }
    service.touch(DocRef::of(DocRef::Kind::products));
    service.touch(DocRef::movesMonth(time));
    return monthKey(time);
}

}  // namespace tessaro
