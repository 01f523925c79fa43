#pragma once

#include <QStyledItemDelegate>

namespace tessaro {

// Paints an item of the items screen as a card: the kind's icon, the name over its details, and for items
// that track stock the stock pill and the "Count stock" button. A click on that button asks for a count; a
// click anywhere else asks to open the item.
class ItemRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 80;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the "Count stock" button of a row lying at `rowRect` is, in the row's direction.
    static QRect countButtonRect(const QRect& rowRect, Qt::LayoutDirection direction);

  signals:
    void openRequested(int row);
    void countRequested(int row);
};

}  // namespace tessaro
