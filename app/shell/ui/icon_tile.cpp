/*
 * Paints a tile of fixed size as a rounded background with a centred font glyph, both taken from
 * the stored look.
 */
#include "app/shell/ui/icon_tile.h"

#include <QPainter>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/fonts.h"

namespace tessaro {

IconTile::IconTile(Icon icon, const Look& look, QWidget* parent) : QWidget(parent), icon_(icon), look_(look) {
    registerBundledFonts();
    setFixedSize(look_.size, look_.size);
}

void IconTile::setIcon(Icon icon) {
    icon_ = icon;
    update();
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Tones are resolved at each paint, so a repaint picks up the colours then in force. The
    // background has no pen, hence no outline.
    painter.setBrush(withOpacity(look_.background.resolve(this), look_.backgroundOpacity));
    painter.drawRoundedRect(rect(), look_.radius, look_.radius);
    painter.setPen(look_.glyph.resolve(this));
    painter.setFont(iconFont(look_.glyphSize));
    painter.drawText(rect(), Qt::AlignCenter, iconText(icon_));
}

}  // namespace tessaro
