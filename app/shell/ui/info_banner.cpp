/*
 * Lays out an icon beside a selectable label and paints a tinted, outlined rounded box behind
 * them.
 */
#include "app/shell/ui/info_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/icon_tile.h"

namespace tessaro {

InfoBanner::InfoBanner(const QString& message, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);

    IconTile::Look look;
    look.size = 22;
    look.glyphSize = 22;
    look.radius = 0;
    look.glyph = ToneRole::Warning;
    // The tile paints no visible background, so the banner's own tint shows around the glyph.
    look.background = QColor(Qt::transparent);
    row->addWidget(new IconTile(Icon::InfoOutline, look, this), 0, Qt::AlignTop);

    message_ = new QLabel(message, this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(message_, 1);
    // The height may not grow past the size hint, so spare space goes to the banner's neighbours.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QString InfoBanner::message() const {
    return message_->text();
}

void InfoBanner::setMessage(const QString& message) {
    message_->setText(message);
}

void InfoBanner::paintEvent(QPaintEvent*) {
    const QColor warning = appColorsOf(this).warning;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(withOpacity(warning, 0.08));
    painter.setPen(QPen(withOpacity(warning, 0.40), 1));
    // The half-pixel inset centres the 1-wide pen inside the edge: in a width of 100 the outline
    // runs from 0.5 to 99.5 and is not clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

}  // namespace tessaro
