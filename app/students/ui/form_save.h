#pragma once

#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/form_dialog.h"
#include "app/state/app_state.h"

namespace tessaro {

// Runs the save of a form through runAction, with its failure shown over `screen` (the view that opened the
// form). A save whose change reached memory but not the disk (WriteOwed) closes the form first: the change
// stays and is written again with the next commit, and no second press can make it twice. A refused save
// leaves the form open.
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

}  // namespace tessaro
