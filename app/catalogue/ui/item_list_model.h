#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "app/catalogue/stock.h"
#include "app/data/data_set.h"

namespace tessaro {

// One listed item as the row shows it, taken from the data when the list was last refreshed.
struct ItemRow {
    QString id;
    QString name;
    QString subtitle;
    QString stockText;  // empty when the item tracks no stock
    StockPill pill = StockPill::success;
    bool isService = false;
};

// The listed items of the items screen, rebuilt from the data on every refresh. Rows hold their texts, so
// painting thousands of rows never looks anything up.
class ItemListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role { IdRole = Qt::UserRole + 1 };

    explicit ItemListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setItems(const std::vector<const Product*>& products, const Settings& settings);
    const ItemRow& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::vector<ItemRow> rows_;
};

}  // namespace tessaro
