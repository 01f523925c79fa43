/*
 * Picks the direction for painted lines and turns user errors into translated Qt strings.
 */
#include "app/shell/ui/ui_text.h"

#include <QGuiApplication>
#include <QWidget>

#include "app/shell/translate.h"

namespace tessaro {

Qt::LayoutDirection lineDirection(const QWidget* widget) {
    return widget != nullptr ? widget->layoutDirection() : QGuiApplication::layoutDirection();
}

QString userErrorText(const UserError& error) {
    // Placeholders are filled before the UTF-8 is decoded.
    return qs(l10n::translate(error.message(), error.args()));
}

}  // namespace tessaro
