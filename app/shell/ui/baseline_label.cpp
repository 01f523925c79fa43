/*
 * Measures and paints a label's text as a single line by the metrics of the label's own font, not
 * those of the line as laid out. The size hints reserve that font's line spacing, and paintEvent
 * places the baseline within the same height.
 */
#include "app/shell/ui/baseline_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

namespace tessaro {

BaselineLabel::BaselineLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

QSize BaselineLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    const QFontMetricsF metrics(font());
    const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text())));
    return {width + margins.left() + margins.right(),
            QFontMetrics(font()).lineSpacing() + margins.top() + margins.bottom()};
}

QSize BaselineLabel::minimumSizeHint() const {
    return sizeHint();
}

void BaselineLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask));
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::NoWrap);
    QTextLayout layout(text(), font());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(area.width());
    layout.endLayout();
    if (!line.isValid()) return;
    const QFontMetricsF metrics(font());
    // With a line spacing of 20, a height of 18 and an ascent of 14, the baseline is 15 below the
    // top. A laid-out line with an ascent of 17 is then drawn from -2, which puts its baseline at
    // 15 again.
    const qreal baseline =
        area.top() + (QFontMetrics(font()).lineSpacing() - metrics.height()) / 2 + metrics.ascent();
    layout.draw(&painter, QPointF(area.left(), baseline - line.ascent()));
}

}  // namespace tessaro
