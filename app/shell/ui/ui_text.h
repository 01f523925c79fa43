#pragma once

#include <QString>
#include <string_view>

class QWidget;

#include "app/data/user_error.h"

namespace tessaro {

// A core text (UTF-8) as a Qt string; the widgets show translated texts through it: qs(l10n::tr("Close")).
inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The paragraph direction of every line the program shows: the interface language's, which is the layout
// direction of the widget that shows the line (the application's without one), never the direction of the
// line's first letter. A name, an address or a number inside the line keeps its own order through its isolate
// (isolateUserText, isolateLtr); the kit's labels (through the program's style), rows and pills paint with
// it.
Qt::LayoutDirection lineDirection(const QWidget* widget = nullptr);

// A user error's message in the interface language with its placeholders filled.
QString userErrorText(const UserError& error);

}  // namespace tessaro
