/*
 * Paints one line of text, shrinking it to the widget's width instead of cutting it. The factor is
 * worked out afresh from the font, text and width at each paint, so resizing needs no stored
 * state.
 */
#include "app/shell/ui/fitted_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "app/shell/ui/ui_text.h"

namespace tessaro {

FittedLabel::FittedLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    // Ignored lets a layout make the label narrower than its text, which is when scaling sets in;
    // the height stays at the hint's.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

void FittedLabel::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void FittedLabel::setColor(const Tone& tone) {
    color_ = tone;
    update();
}

double FittedLabel::scale() const {
    const double natural = QFontMetricsF(font()).horizontalAdvance(text_);
    // An empty text has no width and leaves here, before the division. A text 200 wide in a widget
    // of 150 gets 150 / 200 = 0.75.
    if (natural <= 0 || natural <= width()) return 1.0;
    return std::max(0.0, width() / natural);
}

QSize FittedLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    return {static_cast<int>(metrics.horizontalAdvance(text_) + 1), static_cast<int>(metrics.height() + 0.5)};
}

QSize FittedLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void FittedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color_.isSet() ? color_.resolve(this) : palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.setLayoutDirection(lineDirection(this));
    const double factor = scale();
    const QFontMetricsF metrics(font());
    const double textWidth = metrics.horizontalAdvance(text_);
    // Start of the line: the left edge, or the right edge in a right-to-left layout.
    const double x = layoutDirection() == Qt::RightToLeft ? width() - textWidth * factor : 0.0;
    const double y = (height() - metrics.height() * factor) / 2.0;
    // Moving before scaling keeps x and y in widget units; the baseline below is then given in the
    // font's unscaled units.
    painter.translate(x, y);
    painter.scale(factor, factor);
    painter.drawText(QPointF(0, metrics.ascent()), text_);
}

}  // namespace tessaro
