#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <optional>
#include <string>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

// The items found by the till's search, as tiles: at most 120 active items matching the text and the
// category. The model holds pointers into the data set; it is refreshed whenever the items change.
class ProductGridModel : public QAbstractListModel {
    Q_OBJECT
  public:
    static constexpr int kLimit = 120;
    enum Role { ProductRole = Qt::UserRole + 1 };

    explicit ProductGridModel(const DataSet& data, QObject* parent = nullptr);
    void refresh(const std::string& search, const std::optional<std::string>& category);
    const Product* productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    const DataSet& data_;
    std::vector<const Product*> products_;
};

// Draws an item's tile: its name, its price in the primary colour and, for stocked items, the stock in the
// colour of its level ("Out" at 0 or below).
class ProductTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    ProductTileDelegate(const DataSet& data, QObject* parent = nullptr);
    void setTileHeight(int height) { tileHeight_ = height; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    const DataSet& data_;
    int tileHeight_ = 112;
};

}  // namespace tessaro
