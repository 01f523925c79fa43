#pragma once

#include <QPointer>
#include <exception>

#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/form_dialog.h"
#include "app/state/app_state.h"

namespace tessaro {

// The one policy for a form's save. A refused save shows its message and leaves the form open. A save whose
// change reached memory but not the disk (WriteOwed) closes the form first: the change stays and is written
// again with the next commit, no second press can make it twice, and the message shows over the view below.

// Runs the save of `form` through runAction, with its failure shown over `screen` (the view that opened the
// form).
template <class Action>
auto runFormSave(FormDialog& form, QWidget* screen, Action&& action) {
    return runAction(screen, [&]() -> decltype(action()) {
        try {
            return action();
        } catch (const WriteOwed&) {
            form.reject();
            throw;
        }
    });
}

// The form that `widget` is part of, if any.
inline FormDialog* enclosingForm(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* form = qobject_cast<FormDialog*>(w)) return form;
    }
    return nullptr;
}

// The same for a record editor inside a form (the body of showRecordEditor): true when the save went through
// and the form may close.
template <class Action>
bool runEditorSave(QWidget* editor, Action&& action) {
    const QPointer<FormDialog> form(enclosingForm(editor));
    const QPointer<QWidget> host(form != nullptr ? form->hostWindow() : editor);
    try {
        action();
        return true;
    } catch (const WriteOwed&) {
        if (form != nullptr) form->reject();
        reportActionFailure(host, std::current_exception());
    } catch (...) {
        reportActionFailure(QPointer<QWidget>(editor), std::current_exception());
    }
    return false;
}

}  // namespace tessaro
