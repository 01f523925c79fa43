/*
 * Puts the reminder text on the clipboard first and reports it afterwards, so the copy is made
 * even when `context` is null or hidden and only the message is left out.
 */
#include "app/students/ui/fee_reminder.h"

#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/text_clipboard.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/app_state.h"
#include "app/students/student_list.h"

namespace tessaro {

void copyFeeReminder(QWidget* context, AppState& app, const Student& student) {
    textClipboard().setText(qs(feeReminderText(app.data(), student)));
    if (context != nullptr && context->isVisible())
        showSnack(context, qs(l10n::tr("Reminder copied. Paste it into WhatsApp, SMS or email.")));
}

}  // namespace tessaro
