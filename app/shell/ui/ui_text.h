#pragma once

#include <QString>
#include <string_view>

#include "app/data/user_error.h"

namespace tessaro {

// A core text (UTF-8) as a Qt string; the widgets show translated texts through it: qs(l10n::tr("Close")).
inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A user error's message in the interface language with its placeholders filled.
QString userErrorText(const UserError& error);

}  // namespace tessaro
