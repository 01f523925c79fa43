/*
 * Paints a single line of text centred on a rounded tint of its own colour. The tone is resolved
 * at each paint instead of being stored as a colour, and the fixed size policy holds the widget to
 * its size hint.
 */
#include "app/shell/ui/status_pill.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {
constexpr int kPadX = 8;
constexpr int kPadY = 3;
}  // namespace

StatusPill::StatusPill(const QString& text, const Tone& tone, QWidget* parent)
    : QWidget(parent), text_(text), tone_(tone) {
    setFont(textFontOfSize(12, 600));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QSize StatusPill::sizeHint() const {
    const QFontMetrics metrics(font());
    // Text 40 wide in a font 15 high gives a pill of 56 by 21.
    return {metrics.horizontalAdvance(text_) + 2 * kPadX, metrics.height() + 2 * kPadY};
}

void StatusPill::paintEvent(QPaintEvent*) {
    const QColor color = tone_.resolve(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, 0.12));
    // Half the height makes the ends full semicircles, 10.5 for a height of 21.
    const qreal radius = std::min<qreal>(99, height() / 2.0);
    painter.drawRoundedRect(rect(), radius, radius);
    // Text is drawn with the pen, which was switched off for the background.
    painter.setPen(color);
    painter.setFont(font());
    painter.setLayoutDirection(lineDirection(this));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

}  // namespace tessaro
