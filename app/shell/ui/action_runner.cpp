/*
 * Turns a caught exception into a message for the user, and into a log line unless it is a
 * UserError. The exception is rethrown inside to learn its type.
 */
#include "app/shell/ui/action_runner.h"

#include <QDebug>
#include <string>

#include "app/data/user_error.h"
#include "app/shell/translate.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

void reportActionFailure(const QPointer<QWidget>& context, std::exception_ptr failure) noexcept {
    try {
        try {
            std::rethrow_exception(failure);
        } catch (const UserError& error) {
            if (context != nullptr) showSnack(context, userErrorText(error), true);
            // A user error ends here and is not logged; other types fall through the empty handler
            // to the code below.
            return;
        } catch (...) {
        }
        const std::string text = failureText(failure);
        qDebug().noquote() << QStringLiteral("Tessaro error: ") + QString::fromStdString(text);
        if (context != nullptr)
            showSnack(context, qs(l10n::translate("Something went wrong: {e}", {{"e", text}})), true);
    } catch (...) {
        // Showing the message failed too (out of memory); there is no one left to tell.
    }
}

}  // namespace tessaro
