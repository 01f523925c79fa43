/*
 * Turns a frame styled by makeCard into a single control that emits clicked() for a left-button
 * release inside its bounds or for Return, Enter or Space. Other buttons and keys go on to QFrame,
 * so they keep their default handling.
 */
#include "app/school/ui/clickable_card.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "app/shell/ui/section_card.h"

namespace tessaro {

ClickableCard::ClickableCard(QWidget* parent) : QFrame(parent) {
    makeCard(*this);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ClickableCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void ClickableCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace tessaro
