/*
 * Saves, removes and counts catalogue items through the service, then commits the documents
 * touched. Each call commits on its own, so several items saved in a row are several commits.
 */
#include "app/state/items_operations.h"
#include "app/state/store_access.h"

#include <stdexcept>

namespace tessaro {

Product& saveProduct(AppState& app, const Product& product) {
    const ProductSave saved = saveProduct(serviceOf(app), product);
    // The id, not the pointer: a listener may change the products map before the writes.
    const std::string id = saved.product->id;
    app.commit();
    Product* stored = mutableData(app).products.find(id);
    if (!stored) throw std::logic_error("the saved item is no longer in the catalogue");
    return *stored;
}

ProductRemoval deleteProduct(AppState& app, const Product& product) {
    // The id is copied because the product passed in may be the stored item itself, which the
    // removal can destroy while its id is still in use.
    const ProductRemoval removal = deleteProduct(serviceOf(app), std::string(product.id));
    app.commit();
    return removal;
}

void countStock(AppState& app, const Product& product, const std::string& reason, double counted) {
    countStock(serviceOf(app), std::string(product.id), reason, counted);
    app.commit();
}

}  // namespace tessaro
