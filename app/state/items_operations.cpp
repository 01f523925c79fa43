#include "app/state/items_operations.h"

#include <stdexcept>

namespace tessaro {

Product& saveProduct(AppState& app, const Product& product) {
    const ProductSave saved = saveProduct(app.service(), product);
    // The id, not the pointer: a listener may change the products map before the writes.
    const std::string id = saved.product->id;
    app.commit(Change::products);
    Product* stored = app.data().products.find(id);
    if (!stored) throw std::logic_error("the saved item is no longer in the catalogue");
    return *stored;
}

ProductRemoval deleteProduct(AppState& app, const Product& product) {
    const ProductRemoval removal = deleteProduct(app.service(), std::string(product.id));
    app.commit(Change::products);
    return removal;
}

void countStock(AppState& app, const Product& product, const std::string& reason, double counted) {
    countStock(app.service(), std::string(product.id), reason, counted);
    app.commit(Change::products);
}

}  // namespace tessaro
