/*
 * Paints a three-quarter ring that a timer turns by 6 degrees every 16 milliseconds, a full turn
 * in 60 steps or about a second. The timer is started by the show event and stopped by the hide
 * event, so a hidden indicator asks for no repaints.
 */
#include "app/shell/ui/busy_indicator.h"

#include <QPainter>

#include "app/shell/ui/theme.h"

namespace tessaro {

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("progress"));
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 6) % 360;
        update();
    });
}

void BusyIndicator::showEvent(QShowEvent* event) {
    timer_.start();
    QWidget::showEvent(event);
}

void BusyIndicator::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr int kStroke = 4;
    // The pen reaches 2 pixels to each side of the arc's outline, so the inset keeps the stroke
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(kStroke, kStroke, -kStroke, -kStroke);
    QPen pen(currentTheme(this).scheme.primary, kStroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // Qt angles are sixteenths of a degree, counter-clockwise; the arc runs clockwise as it turns.
    painter.drawArc(box, -angle_ * 16, 270 * 16);
}

}  // namespace tessaro
