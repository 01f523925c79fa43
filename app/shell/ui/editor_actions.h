#pragma once

#include <QString>
#include <functional>

#include "app/shell/ui/form_dialog.h"

class QWidget;

namespace tessaro {

// The actions of a record editor: a text button that deletes or removes the record (only when `remove` is
// given) and the filled "Save". Each runs its step and closes the form when the step reports success.
FormActionsBuilder editorActions(const QString& removeLabel, std::function<bool()> remove,
                                 std::function<bool()> save);

// Opens a record editor whose body `make` builds: a Form with save() and, when `remove` is given (a stored
// record), the step behind the remove button labelled `removeLabel`. Returns when the editor closes.
template <class Form>
void showRecordEditor(QWidget* context, const QString& title, int maxWidth,
                      const std::function<Form*()>& make, const QString& removeLabel = {},
                      bool (Form::*remove)() = nullptr) {
    Form* editor = nullptr;
    FormOptions options;
    options.maxWidth = maxWidth;
    std::function<bool()> removeStep;
    if (remove != nullptr) removeStep = [&editor, remove] { return (editor->*remove)(); };
    options.actions = editorActions(removeLabel, removeStep, [&editor] { return editor->save(); });
    showFormDialog(
        context,
        [&](FormDialog&) {
            editor = make();
            return editor;
        },
        title, options);
}

// Asks the destructive question and, on yes, runs the action through runAction; true when it ran and
// succeeded.
bool confirmThenRun(QWidget* context, const QString& title, const QString& message,
                    const QString& confirmLabel, const std::function<void()>& action);

}  // namespace tessaro
