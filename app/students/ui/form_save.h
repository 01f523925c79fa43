#pragma once

#include <functional>

#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/form_dialog.h"

namespace tessaro {

// Runs the save of a form through runAction, with its failure shown over `screen` (the view that opened the
// form). When the save failed after its record reached memory (a document could not be written), the form
// closes first: the record stays in memory and is written again by the next save of its documents, and no
// second press can make it twice. A refused save leaves the form open.
template <class Action>
auto runFormSave(FormDialog& form, QWidget* screen, const std::function<bool()>& recordKept,
                 Action&& action) {
    return runAction(screen, [&]() -> decltype(action()) {
        try {
            return action();
        } catch (...) {
            if (recordKept()) form.reject();
            throw;
        }
    });
}

}  // namespace tessaro
