#pragma once

#include <QStyledItemDelegate>

namespace tessaro {

// Draws a student row as a card: avatar, name, subtitle in up to two lines, the balance pill and the "More"
// button. A click on the button asks for the row's menu, a click elsewhere opens the row.
class StudentRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kRowHeight = 76;

    // Without the button every click opens the row (the student picker).
    void setShowsMoreButton(bool shows) { showsMore_ = shows; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The row's name line as it is drawn, in the list's direction: the name in its isolate, so that it reads
    // in its own direction (an Arabic name in an English list, "Tom Smith Jr." in an Arabic one).
    static QString nameLine(const QString& name);
    // Where the "More" button of a row lies (in the view's coordinates).
    static QRect moreButtonRect(const QStyleOptionViewItem& option);

  signals:
    void moreClicked(const QModelIndex& index, const QPoint& globalPos);
    void rowClicked(const QModelIndex& index);

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  private:
    QRect moreArea(const QStyleOptionViewItem& option) const;

    bool showsMore_ = true;
};

}  // namespace tessaro
