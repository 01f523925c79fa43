/*
 * Computes where a row's menu opens inside its window, then runs it there; without an owner it
 * opens at the point asked for.
 */
#include "app/shell/ui/row_menu.h"

#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace tessaro {

QPoint menuPositionWithin(const QRect& window, const QSize& size, const QPoint& at, bool rightToLeft) {
    int x = rightToLeft ? at.x() - size.width() + 1 : at.x();
    // In a window from 0 to 399, a menu 100 wide asked for at 350 would end at 449, so it turns
    // back and covers 251 to 350.
    if (x + size.width() - 1 > window.right()) x = at.x() - size.width() + 1;
    if (x < window.left()) x = rightToLeft ? at.x() : window.left();
    int y = at.y();
    if (y + size.height() - 1 > window.bottom()) y = at.y() - size.height() + 1;
    // A menu taller or wider than the window starts at its edge; the menu scrolls what does not fit.
    x = std::clamp(x, window.left(), std::max(window.left(), window.right() - size.width() + 1));
    // std::max keeps the upper bound from falling below the lower one, which std::clamp requires.
    y = std::clamp(y, window.top(), std::max(window.top(), window.bottom() - size.height() + 1));
    return {x, y};
}

QAction* execRowMenu(QMenu& menu, const QWidget* owner, const QPoint& globalPos) {
    menu.setProperty("rowMenu", true);
    const QWidget* window = owner != nullptr ? owner->window() : nullptr;
    if (window == nullptr) return menu.exec(globalPos);
    // The style is applied before sizeHint is read, or the menu could be placed by a wrong size.
    menu.ensurePolished();
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    const bool rtl = owner->layoutDirection() == Qt::RightToLeft;
    return menu.exec(menuPositionWithin(area, menu.sizeHint(), globalPos, rtl));
}

}  // namespace tessaro
