#pragma once

#include <QListView>

namespace tessaro {

// A long list inside a page that scrolls as a whole: the list is as tall as all its rows of one height and
// never scrolls itself, and only the rows in sight are drawn. Its height follows the rows added or removed
// without laying a row out.
class PageListView : public QListView {
    Q_OBJECT
  public:
    explicit PageListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Takes the height of all the rows again (after the rows' own height changed).
    void fitHeight();

  protected:
    // The page scrolls; a list that does not scroll passes the wheel on.
    void wheelEvent(QWheelEvent* event) override;
    // The drawn buttons of the current row are reached by the menu key (or Shift+F10) and a right click.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    bool showRowButtons(const QModelIndex& index, const QPoint& globalPos);
};

}  // namespace tessaro
