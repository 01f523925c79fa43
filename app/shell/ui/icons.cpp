/*
 * Turns icon code points into one-character strings and into pixmap icons drawn with the icon
 * font.
 */
#include "app/shell/ui/icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include "app/shell/ui/fonts.h"

namespace tessaro {

QString iconText(Icon icon) {
    return QString(QChar(static_cast<char16_t>(icon)));
}

QIcon glyphIcon(Icon icon, const QColor& color, int size) {
    registerBundledFonts();
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    // Size 24 at ratio 2 gives 48 by 48 device pixels, while the drawing below still uses 24 by 24
    // coordinates.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, iconText(icon));
    return QIcon(pixmap);
}

}  // namespace tessaro
