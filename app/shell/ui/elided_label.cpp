#include "app/shell/ui/elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>

#include "app/shell/ui/ui_text.h"

namespace tessaro {

ElidedLabel::ElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), text_(text), maxLines_(std::max(1, maxLines)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text_);
}

void ElidedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    forgetLines();
    setAccessibleName(text_);
    updateGeometry();
    update();
    followElision();
}

bool ElidedLabel::isElided() const {
    if (text_.isEmpty()) return false;
    // Lines are broken at spaces the layout drops: compare what is drawn with the text without spacing.
    static const QRegularExpression spacing(QStringLiteral("\\s+"));
    return QString(shownText(width())).remove(spacing) != QString(text_).remove(spacing);
}

void ElidedLabel::followElision() {
    // A tooltip set from outside stays; only the one this label gave itself follows the width.
    if (!toolTip().isEmpty() && toolTip() != tipShown_) return;
    tipShown_ = isElided() ? text_ : QString();
    setToolTip(tipShown_);
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followElision();
}

void ElidedLabel::setColor(const Tone& tone) {
    color_ = tone;
    update();
}

void ElidedLabel::forgetLines() {
    for (Lines& cached : lines_) cached.width = -1;
}

QStringList ElidedLabel::linesFor(int width) const {
    for (const Lines& cached : lines_) {
        if (cached.width == width) return cached.lines;
    }
    Lines& slot = lines_[nextLines_];
    nextLines_ = (nextLines_ + 1) % 2;
    slot.lines = layOutLines(width);
    slot.width = width;
    return slot.lines;
}

QStringList ElidedLabel::layOutLines(int width) const {
    QStringList lines;
    if (text_.isEmpty() || width <= 0) return lines;
    const QFontMetrics metrics(font());
    // One line is the whole text cut to fit: what the loop below gives, without a text layout.
    if (maxLines_ == 1) return {metrics.elidedText(text_.simplified(), Qt::ElideRight, width)};
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (lines.size() < maxLines_) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        const QString part = text_.mid(line.textStart(), line.textLength());
        if (lines.size() == maxLines_ - 1) {
            // The last allowed line takes the rest of the text, cut to fit.
            const QString rest = text_.mid(line.textStart()).simplified();
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << part.trimmed();
    }
    layout.endLayout();
    return lines;
}

QString ElidedLabel::shownText(int width) const {
    return linesFor(width).join(QLatin1Char('\n'));
}

int ElidedLabel::heightForWidth(int width) const {
    // One line is one line at any width: no text layout to find that out (long tables ask this often).
    if (maxLines_ <= 1) return QFontMetrics(font()).lineSpacing();
    const int lines = std::max<qsizetype>(1, linesFor(width).size());
    return QFontMetrics(font()).lineSpacing() * lines;
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text_);
    return {width, heightForWidth(std::max(width, 1))};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("…")) * 2, metrics.lineSpacing()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_.isSet() ? color_.resolve(this) : palette().color(QPalette::WindowText));
    painter.setFont(font());
    // The line runs in the interface's direction whatever its first letter; names and numbers inside it keep
    // their order through their isolates.
    painter.setLayoutDirection(lineDirection(this));
    const QFontMetrics metrics(font());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter);
    int y = 0;
    for (const QString& line : linesFor(width())) {
        painter.drawText(QRect(0, y, width(), metrics.lineSpacing()),
                         static_cast<int>(align | Qt::TextSingleLine), line);
        y += metrics.lineSpacing();
    }
}

void ElidedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        forgetLines();
        updateGeometry();
        followElision();
    }
    QWidget::changeEvent(event);
}

}  // namespace tessaro
