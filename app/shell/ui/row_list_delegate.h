#pragma once

#include <QStyledItemDelegate>
#include <vector>

namespace tessaro {

struct RowListItem;

// Draws the rows of a RowListModel: an avatar or a leading icon, the title over a muted subtitle, the amount
// and the row's buttons at its end, each row a card or a plain line. Nothing is a widget, so a list of
// thousands of rows lays out at once and draws only the rows in sight. A click on a button says which; a
// click elsewhere, Enter or a double click opens the row.
class RowListDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    struct Look {
        int height = 64;        // of a row, the gap between cards included
        bool cards = true;      // each row a card; otherwise plain lines that light up under the pointer
        int subtitleLines = 1;  // at most
        int leadSize = 40;      // the avatar's or the leading icon's box; 0 for none
        int padding = 14;       // inside the row, at its two ends
    };

    explicit RowListDelegate(const Look& look, QObject* parent = nullptr);
    const Look& look() const { return look_; }
    void setLook(const Look& look) { look_ = look; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where each of a row's buttons lies (in the view's coordinates), in the row's order.
    std::vector<QRect> buttonRects(const QStyleOptionViewItem& option, const RowListItem& row) const;

    // The row's buttons as a menu at `globalPos`, for the keyboard and a right click; a choice is told as
    // buttonClicked. False when the row has no button.
    bool showButtonMenu(QWidget* parent, const RowListItem& row, int rowIndex, const QPoint& globalPos);

  signals:
    void rowClicked(int row);
    void buttonClicked(int row, const QString& key);

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  private:
    struct Places;
    Places placesOf(const QStyleOptionViewItem& option, const RowListItem& row) const;

    Look look_;
};

}  // namespace tessaro
