/*
 * Builds the button row of a record editor and guards destructive actions with a question. The
 * returned builder runs once a form exists, and each button closes that form only when its step
 * returns true.
 */
#include "app/shell/ui/editor_actions.h"

#include <QPushButton>

#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

FormActionsBuilder editorActions(const QString& removeLabel, std::function<bool()> remove,
                                 std::function<bool()> save) {
    // The steps are copied into the click handlers, but what they refer to is not: it must live
    // until the form closes, as the editor pointer in showRecordEditor does.
    return [removeLabel, remove = std::move(remove), save = std::move(save)](FormDialog& form) {
        QList<QAbstractButton*> buttons;
        if (remove) {
            QPushButton* button = makeTextButton(removeLabel);
            QObject::connect(button, &QPushButton::clicked, &form, [&form, remove] {
                if (remove()) form.closeWith(true);
            });
            buttons << button;
        }
        QPushButton* button = makeFilledButton(qs(l10n::tr("Save")));
        QObject::connect(button, &QPushButton::clicked, &form, [&form, save] {
            if (save()) form.closeWith(true);
        });
        buttons << button;
        return buttons;
    };
}

bool confirmThenRun(QWidget* context, const QString& title, const QString& message,
                    const QString& confirmLabel, const std::function<void()>& action) {
    // False covers both a declined question and an action that failed.
    if (!confirm(context, title, message, confirmLabel, true)) return false;
    return runAction(context, action);
}

}  // namespace tessaro
