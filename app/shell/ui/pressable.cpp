/*
 * Turns enter, leave and focus events into two flags, which paintStateLayer reads to draw a tint
 * and a ring. There is no paintEvent here, so a subclass draws its own content and calls
 * paintStateLayer with its outline.
 */
#include "app/shell/ui/pressable.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/theme.h"

namespace tessaro {

Pressable::Pressable(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
}

void Pressable::setLabel(const QString& label) {
    // An unchanged label returns here, so that repeated refreshes ask for no new layout.
    if (label == text()) return;
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void Pressable::paintStateLayer(QPainter& painter, const QPainterPath& shape) const {
    const ColorScheme& scheme = currentTheme(this).scheme;
    if (isDown()) {
        painter.fillPath(shape, withOpacity(scheme.onSurface, 0.12));
    } else if (hovered_) {
        painter.fillPath(shape, withOpacity(scheme.onSurface, 0.08));
    }
    // The pen of 2 runs along the middle of the outline, so a shape needs 1 of room around it for
    // the ring to show whole.
    if (keyboardFocus_ && hasFocus()) {
        painter.save();
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
        painter.restore();
    }
}

void Pressable::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void Pressable::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void Pressable::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    keyboardFocus_ =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void Pressable::keyPressEvent(QKeyEvent* event) {
    // A push button of the platform takes Space only; these stand for links and tabs, which Enter follows.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Keypad Enter carries KeypadModifier, so that one is masked out above; a held key clicks
        // once because its repeats are filtered.
        animateClick();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Pressable::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

}  // namespace tessaro
