/*
 * Paints a filled circle with a glyph or an initial on it, and makes plain dot icons in the same
 * style. A badge starts as decoration that ignores mouse and focus, and makeSelectable turns it
 * into a working button. The setters store a value and request a repaint, and paintEvent draws
 * from what is stored.
 */
#include "app/school/ui/round_badge.h"

#include <QPainter>
#include <QPixmap>

#include "app/shell/ui/fonts.h"
#include "app/shell/ui/theme.h"

namespace tessaro {

RoundBadge::RoundBadge(const QColor& color, int diameter, QWidget* parent)
    : QAbstractButton(parent), color_(color), diameter_(diameter) {
    setFixedSize(diameter, diameter);
    setFocusPolicy(Qt::NoFocus);
    // Clicks pass through to the widget underneath until makeSelectable clears this.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundBadge::setColor(const QColor& color) {
    color_ = color;
    update();
}

void RoundBadge::setInitial(const QString& text) {
    initial_ = text;
    setAccessibleName(text);
    update();
}

void RoundBadge::setGlyph(std::optional<Icon> glyph, int glyphSize) {
    glyph_ = glyph;
    glyphSize_ = glyphSize;
    update();
}

void RoundBadge::makeSelectable() {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void RoundBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(circle);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        // The focus ring is inset a further unit so that its stroke, 2 wide, stays inside the
        // circle.
        painter.setPen(QPen(currentTheme(this).scheme.onSurface, 2));
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    painter.setPen(Qt::white);
    // A glyph takes precedence over an initial, and clearing it brings the initial back.
    if (glyph_) {
        painter.setFont(iconFont(glyphSize_));
        painter.drawText(rect(), Qt::AlignCenter, iconText(*glyph_));
    } else if (!initial_.isEmpty()) {
        // The text is two fifths of the diameter but at least 11: a diameter of 40 gives 16, while
        // 20 would give 8 and is raised to 11.
        painter.setFont(textFontOfSize(std::max(11, diameter_ * 2 / 5), 800));
        painter.drawText(rect(), Qt::AlignCenter, initial_);
    }
}

QIcon colorDotIcon(const QColor& color, int size) {
    // Twice the pixels at a ratio of 2 keeps the dot sharp on dense screens. Drawing still uses
    // logical units: size 12 gives 24 pixels a side and a circle 10 wide.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return QIcon(pixmap);
}

}  // namespace tessaro
