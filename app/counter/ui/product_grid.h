#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/counter/product_search.h"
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
    // The items have changed: the search index is made again before the next search.
    void itemsChanged() { index_.reset(); }
    void refresh(const std::string& search, const std::optional<std::string>& category);
    const Product* productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    const DataSet& data_;
    std::optional<ProductSearchIndex> index_;
    std::vector<const Product*> products_;
};

// Draws an item's tile: its name, its price in the primary colour and, for stocked items, the stock in the
// colour of its level ("Out" at 0 or below).
class ProductTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    ProductTileDelegate(const DataSet& data, QObject* parent = nullptr);
    // The grid's cell: the tile with the gap around it.
    void setCellSize(const QSize& size) { cell_ = size; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The tile's first line as it is drawn, in the grid's direction: the item's name in its isolate, so that
    // a Latin name keeps its closing punctuation at its end in an Arabic grid.
    static QString nameLine(const Product& product);

  private:
    QPixmap cardPixmap(const QSize& size, const QColor& ground, const QColor& fill, const QColor& line,
                       qreal ratio) const;

    const DataSet& data_;
    QSize cell_{220, 122};
};

// The tile grid: a list in icon mode that says when the width it lays tiles out in has changed (the window,
// or a scroll bar coming or going), so that its columns can be fitted again. Tab reaches it (a click does not
// take the focus from the search field); the arrows move between tiles and Enter or Space activates one.
class TileGridView : public QListView {
    Q_OBJECT
  public:
    explicit TileGridView(std::function<void()> onResize, QWidget* parent = nullptr);

  signals:
    // Enter or Space on the current tile (a double click is no second tap).
    void tileKeyed(const QModelIndex& index);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    std::function<void()> onResize_;
};

}  // namespace tessaro
