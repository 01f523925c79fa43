#pragma once

#include <optional>
#include <string>

#include "app/data/data_service.h"

namespace tessaro {

// The catalogue's operations: saving and deleting items, counting stock. Each checks before anything changes,
// then changes the data and touches the documents it changed.

struct ProductSave {
    Product* product = nullptr;     // the stored record
    bool addedOpeningMove = false;  // this call appended the opening-stock move
    // Month key of the product's opening-stock move held in memory.
    std::optional<std::string> movesMonth;
};
// Checks the barcode and the quantities, then makes every change in memory: the opening-stock move of an item
// not yet stored, and the item in the products map. Touches the moves document of the opening-stock move held
// in memory (also on a later save, so a retry gets it to disk), then products.json. Saving the same item
// again adds no second move.
ProductSave saveProduct(DataService& service, const Product& product);

enum class ProductRemoval { hidden, removed, notFound };
// Hides an item named on a line of a loaded sale, removes any other. Touches products.json (also when the
// item was gone already, so a retry still writes).
ProductRemoval deleteProduct(DataService& service, const std::string& productId);

// Sets the stock to the counted quantity and records the difference as a count move. Touches products.json,
// then the moves document of this month (both also when nothing changed). Returns that month's key.
std::string countStock(DataService& service, const std::string& productId, const std::string& reason,
                       double counted);

}  // namespace tessaro
