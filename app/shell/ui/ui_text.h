#pragma once

#include <QString>
#include <string_view>

#include "app/data/user_error.h"

namespace tessaro {

// A core text (UTF-8) as a Qt string; the widgets show translated texts through it: qs(l10n::tr("Close")).
inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The direction a text reads in by its own letters: data and English texts keep it inside a right-to-left
// layout, where only their alignment follows the layout.
inline Qt::LayoutDirection textDirectionOf(const QString& text) {
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

// A user error's message in the interface language with its placeholders filled.
QString userErrorText(const UserError& error);

}  // namespace tessaro
