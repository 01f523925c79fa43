/*
 * Takes items from the front until none is left, emptying nested layouts by recursion.
 */
#include "app/shell/ui/layout_rows.h"

#include <QLayout>
#include <QWidget>

namespace tessaro {

void clearRowsLater(QLayout* layout) {
    if (layout == nullptr) return;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* nested = item->layout()) {
            clearRowsLater(nested);
        }
        // A widget outlives its item, but a nested layout is its own item and goes here.
        delete item;
    }
}

}  // namespace tessaro
