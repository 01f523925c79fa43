#include "app/shell/ui/ui_text.h"

#include "app/shell/translate.h"

namespace tessaro {

QString userErrorText(const UserError& error) {
    return qs(l10n::translate(error.message(), error.args()));
}

}  // namespace tessaro
