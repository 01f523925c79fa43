#include "app/shell/ui/documents/document_style.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "app/shell/ui/fonts.h"

namespace tessaro {

QFont documentFont(int pixelSize, int weight) {
    return textFontOfSize(pixelSize, weight);
}

QPalette documentPalette() {
    using namespace document_colors;
    QPalette palette;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, kPaper);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, kText);
    return palette;
}

DocumentLabel::DocumentLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    applyAlignment();
}

void DocumentLabel::setLogicalAlignment(Qt::Alignment alignment) {
    logical_ = alignment;
    applyAlignment();
}

void DocumentLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) applyAlignment();
}

void DocumentLabel::applyAlignment() {
    // QLabel would place a text by its own direction; the absolute side is worked out from the document's.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    Qt::Alignment horizontal = logical_ & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (horizontal == Qt::AlignLeading || horizontal == 0) {
        horizontal = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    } else if (horizontal == Qt::AlignTrailing) {
        horizontal = rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    }
    setAlignment(horizontal | Qt::AlignAbsolute | (logical_ & Qt::AlignVertical_Mask));
}

int DocumentLabel::lineHeight() const {
    const int size = font().pixelSize() > 0 ? font().pixelSize() : fontMetrics().height();
    return std::max(fontMetrics().height(), static_cast<int>(std::lround(kDocumentLineHeight * size)));
}

int DocumentLabel::layOut(QTextLayout& layout, int width) const {
    QTextOption option(alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Every line of a document runs in the document's direction, whatever letter it opens with.
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.setFont(font());
    const int step = lineHeight();
    // The label's own font sits in the middle of a line's share, as a line height spreads its extra space,
    // and every line's baseline is where that font puts it. A run in a fallback font (an invisible isolate
    // mark can pull one in, with a taller ascent) does not move it, so labels side by side in one font share
    // their baselines whatever their texts.
    const QFontMetricsF metrics(font());
    const qreal baseline = (step - metrics.height()) / 2 + metrics.ascent();
    int y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y + baseline - line.ascent()));
        y += step;
    }
    layout.endLayout();
    return y;
}

int DocumentLabel::heightForWidth(int width) const {
    if (!wordWrap()) return QLabel::heightForWidth(width);
    const QMargins margins = contentsMargins();
    int height = 0;
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph);
        height += layOut(layout, width - margins.left() - margins.right());
    }
    return height + margins.top() + margins.bottom();
}

QSize DocumentLabel::sizeHint() const {
    if (!wordWrap()) return QLabel::sizeHint();
    int natural = 0;
    for (const QString& paragraph : text().split(QLatin1Char('\n')))
        natural = std::max(natural, fontMetrics().horizontalAdvance(paragraph) + 1);
    const QMargins margins = contentsMargins();
    // As wide as the text on one line, up to a comfortable reading width; the layout narrows it as it must.
    const int width =
        std::min(natural, 80 * fontMetrics().averageCharWidth()) + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

QSize DocumentLabel::minimumSizeHint() const {
    if (!wordWrap()) return QLabel::minimumSizeHint();
    // A wrapping text can go down to a few letters a line: it never makes its row wider than the page.
    const QMargins margins = contentsMargins();
    // Its height comes from heightForWidth at the width it gets; the least is one line.
    const int width = 4 * fontMetrics().averageCharWidth() + margins.left() + margins.right();
    return {width, lineHeight() + margins.top() + margins.bottom()};
}

void DocumentLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    if (!wordWrap()) {
        // QLabel would run the line in its first letter's direction: a right-to-left receipt's line that
        // opens with a Latin name or a number ran left to right.
        const int direction =
            layoutDirection() == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
        painter.setLayoutDirection(layoutDirection());
        painter.drawText(contentsRect(), static_cast<int>(alignment()) | direction, text());
        return;
    }
    const QRect area = contentsRect();
    const int total = heightForWidth(width()) - contentsMargins().top() - contentsMargins().bottom();
    double y = area.top();
    if (alignment() & Qt::AlignVCenter) y += std::max(0, area.height() - total) / 2.0;
    if (alignment() & Qt::AlignBottom) y += std::max(0, area.height() - total);
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph);
        const int height = layOut(layout, area.width());
        layout.draw(&painter, QPointF(area.left(), y));
        y += height;
    }
}

DocumentLabel* documentLabel(const QString& text, int pixelSize, int weight, const QColor& color, bool wrap) {
    auto* label = new DocumentLabel(text);
    label->setWordWrap(wrap);
    label->setFont(documentFont(pixelSize, weight));
    // A style sheet of its own outranks the application's, so the document keeps its colours in a dark theme.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name()));
    return label;
}

DocumentLabel* documentSecondaryLabel(const QString& text, int pixelSize) {
    return documentLabel(text, pixelSize, 400, document_colors::kSecondary);
}

DocumentDivider::DocumentDivider(int height, int thickness, const QColor& color, QWidget* parent)
    : QWidget(parent), thickness_(thickness), color_(color) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DocumentDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int top = (height() - thickness_) / 2;
    painter.fillRect(QRect(0, top, width(), thickness_), color_);
}

}  // namespace tessaro
