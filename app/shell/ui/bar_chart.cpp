/*
 * Draws one bar per entry of bars_, side by side in columns that share the widget's width.
 * barColumn holds that geometry for both painting and tooltip lookup, so the pointer finds the bar
 * that is drawn there in either layout direction. Heights are scaled by max_, which is derived
 * from bars_ and must be set wherever bars_ is: in the constructor and in setBars. The hourly and
 * daily makers only turn totals into bars and pass them to the constructor.
 */
#include "app/shell/ui/bar_chart.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {
constexpr int kHeight = 170;
constexpr int kBarGap = 2;    // on both sides of a bar
constexpr int kLabelGap = 6;  // between a bar and its label
constexpr qreal kRadius = 4;
}  // namespace

// max_ is computed from the member bars_, as the parameter has been moved from by then; this
// relies on bars_ being declared before max_.
BarChart::BarChart(std::vector<ChartBar> bars, const Currency& currency, QWidget* parent)
    : QWidget(parent), bars_(std::move(bars)), currency_(currency), max_(maxBarValue(bars_)) {
    setFont(textFont(TextStyle::LabelSmall));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

BarChart* BarChart::hourly(const std::array<std::int64_t, 24>& totals, const Currency& currency,
                           QWidget* parent) {
    return new BarChart(hourlyBars(totals), currency, parent);
}

BarChart* BarChart::daily(const LocalTime& start, const LocalTime& end,
                          const std::map<std::string, std::int64_t>& totalsByDay, const Currency& currency,
                          QWidget* parent) {
    return new BarChart(dailyBars(start, end, totalsByDay), currency, parent);
}

// The maximum and the size hints both depend on the bars, so the scale is recomputed and the
// layout told as well as repainting.
void BarChart::setBars(std::vector<ChartBar> bars) {
    bars_ = std::move(bars);
    max_ = maxBarValue(bars_);
    updateGeometry();
    update();
}

QSize BarChart::sizeHint() const {
    return {static_cast<int>(bars_.size()) * 24, kHeight};
}

// Five pixels a bar: the two gaps and a bar one pixel wide, so 24 bars need 120.
QSize BarChart::minimumSizeHint() const {
    return {static_cast<int>(bars_.size()) * (2 * kBarGap + 1), kHeight};
}

QRect BarChart::barColumn(std::size_t index) const {
    if (index >= bars_.size()) return {};
    const double slot = static_cast<double>(width()) / static_cast<double>(bars_.size());
    // Bars run from the start of the line: right to left in a right-to-left layout.
    const std::size_t position = layoutDirection() == Qt::RightToLeft ? bars_.size() - 1 - index : index;
    // Both edges are truncated from the same products, so a column ends where the next begins and
    // widths may differ by a pixel. With 7 bars in 100 pixels, position 2 runs from 28 to 42 and
    // position 3 from 42 to 57.
    const int left = static_cast<int>(slot * static_cast<double>(position));
    const int right = static_cast<int>(slot * static_cast<double>(position + 1));
    return {left, 0, right - left, height()};
}

QString BarChart::tooltipOf(std::size_t index) const {
    if (index >= bars_.size()) return {};
    return qs(bars_[index].label) + QStringLiteral(": ") + qs(isolatedMoney(bars_[index].value, currency_));
}

bool BarChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (std::size_t i = 0; i < bars_.size(); ++i) {
            if (barColumn(i).contains(help->pos())) {
                // The column passed as the rectangle makes Qt hide the tip once the pointer leaves
                // it.
                QToolTip::showText(help->globalPos(), tooltipOf(i), this, barColumn(i));
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void BarChart::paintEvent(QPaintEvent*) {
    const Theme& theme = currentTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int labelHeight = metrics.height();
    const int base = height() - labelHeight - kLabelGap;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const QRect column = barColumn(i);
        const ChartBar& bar = bars_[i];
        const double barHeightPx = barHeight(bar.value, max_);
        const QRectF body(column.left() + kBarGap, base - barHeightPx,
                          std::max(1, column.width() - 2 * kBarGap), barHeightPx);
        QPainterPath path;
        // Half the width keeps the two top curves from crossing, and the height keeps them above
        // the base line: a bar 20 wide and 1 high gets a radius of 1.
        const qreal r = std::min({kRadius, body.width() / 2, body.height()});
        path.moveTo(body.bottomLeft());
        path.lineTo(body.left(), body.top() + r);
        path.quadTo(body.topLeft(), QPointF(body.left() + r, body.top()));
        path.lineTo(body.right() - r, body.top());
        path.quadTo(body.topRight(), QPointF(body.right(), body.top() + r));
        path.lineTo(body.bottomRight());
        path.closeSubpath();
        painter.fillPath(path, bar.value > 0 ? QColor(0x06, 0x81, 0xAE) : theme.scheme.outlineVariant);
        if (barLabelShown(i, bars_.size())) {
            painter.setPen(theme.scheme.onSurfaceVariant);
            painter.setLayoutDirection(Qt::LeftToRight);
            painter.drawText(QRect(column.left(), base + kLabelGap, column.width(), labelHeight),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, qs(bar.label));
        }
    }
}

}  // namespace tessaro
