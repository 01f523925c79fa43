#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QAction;
class QMenu;
class QWidget;

namespace tessaro {

// Where a menu of `size` asked for at `at` opens inside `window` (global coordinates): from `at` towards the
// line's end, turned back towards its start when the end has no room (the other way in right to left), and
// upwards when there is no room below, so that no part of it lies past the window's edge.
QPoint menuPositionWithin(const QRect& window, const QSize& size, const QPoint& at, bool rightToLeft);

// Runs `menu` as a row's menu: in the program's look, inside the window of `owner`. The chosen action, or
// nullptr.
QAction* execRowMenu(QMenu& menu, const QWidget* owner, const QPoint& globalPos);

}  // namespace tessaro
