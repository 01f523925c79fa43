/*
 * Supplies the item list with finished rows: setItems turns the products into display texts, and
 * the view and its delegate then read those without going back to the products.
 */
#include "app/catalogue/ui/item_list_model.h"

#include "app/catalogue/items.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

void ItemListModel::setItems(const std::vector<const Product*>& products, const Settings& settings) {
    std::vector<ItemRow> rows;
    rows.reserve(products.size());
    for (const Product* product : products) {
        ItemRow row;
        row.id = qs(product->id);
        row.name = qs(product->name);
        row.subtitle = qs(itemSubtitle(*product, settings.currency));
        if (product->trackStock) {
            row.stockText = qs(stockPillText(*product));
            row.pill = stockPillOf(*product, settings);
        }
        row.isService = product->isService;
        rows.push_back(std::move(row));
    }
    // The rows are complete before the reset begins, which keeps it short. A reset makes the view
    // drop its current index, so a caller who wants to keep it must restore it afterwards.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ItemListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ItemRow& item = row(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return item.name;
        case Qt::ToolTipRole:
            return item.subtitle;
        case IdRole:
            return item.id;
        default:
            return {};
    }
}

}  // namespace tessaro
