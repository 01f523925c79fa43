/*
 * Fits the view's height to its rows instead of scrolling them: fitHeight multiplies the row count
 * by the first row's height, and setModel connects it to the model's resets, insertions, removals
 * and layout changes. The wheel is ignored so that it reaches the parent. The menu key and a right
 * click both end in showRowButtons, which needs a RowListModel and a RowListDelegate to open a
 * menu; without them the base class handles the event.
 */
#include "app/shell/ui/page_list_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include "app/shell/ui/row_list_delegate.h"
#include "app/shell/ui/row_list_model.h"

namespace tessaro {

PageListView::PageListView(QWidget* parent) : QListView(parent) {
    setFrameShape(QFrame::NoFrame);
    // Moves must arrive with no button held, or the delegate could not light the button under the
    // pointer.
    setMouseTracking(true);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::NoSelection);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
}

void PageListView::setModel(QAbstractItemModel* model) {
    // Has to run while model() is still the old one; a model left connected would go on resizing
    // this list.
    if (this->model() != nullptr) disconnect(this->model(), nullptr, this, nullptr);
    QListView::setModel(model);
    if (model != nullptr) {
        connect(model, &QAbstractItemModel::modelReset, this, &PageListView::fitHeight);
        connect(model, &QAbstractItemModel::rowsInserted, this, &PageListView::fitHeight);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &PageListView::fitHeight);
        connect(model, &QAbstractItemModel::layoutChanged, this, &PageListView::fitHeight);
    }
    fitHeight();
}

QSize PageListView::sizeHint() const {
    return {QListView::sizeHint().width(), height()};
}

QSize PageListView::minimumSizeHint() const {
    return {0, height()};
}

void PageListView::fitHeight() {
    const int rows = model() != nullptr ? model()->rowCount(rootIndex()) : 0;
    // The rows are of one height: the first row's tells the whole list's.
    const int rowHeight = rows > 0 ? sizeHintForRow(0) : 0;
    const int frame = 2 * frameWidth();
    // Ten rows of 64 without a frame give 640. sizeHintForRow can answer -1, which would make the
    // height negative.
    setFixedHeight(rows * std::max(0, rowHeight) + frame);
    // The list keeps the rows' height it measured last; a new one takes effect at its next layout.
    scheduleDelayedItemsLayout();
}

void PageListView::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

bool PageListView::showRowButtons(const QModelIndex& index, const QPoint& globalPos) {
    auto* delegate = qobject_cast<RowListDelegate*>(itemDelegate());
    const auto* rows = qobject_cast<const RowListModel*>(model());
    const RowListItem* row = rows != nullptr && index.isValid() ? rows->rowAt(index.row()) : nullptr;
    return delegate != nullptr && row != nullptr &&
           delegate->showButtonMenu(this, *row, index.row(), globalPos);
}

void PageListView::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        // With no current row the index is invalid, showRowButtons answers false and the key goes
        // on to the base class.
        const QModelIndex index = currentIndex();
        const QRect rect = visualRect(index);
        if (showRowButtons(index, viewport()->mapToGlobal(rect.center()))) return;
    }
    QListView::keyPressEvent(event);
}

void PageListView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!showRowButtons(index, event->globalPos())) QListView::contextMenuEvent(event);
}

}  // namespace tessaro
