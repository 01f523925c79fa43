#pragma once

#include <QString>
#include <functional>

#include "app/shell/ui/form_dialog.h"

namespace tessaro {

// The actions of a record editor: a text button that deletes or removes the record (only when `remove` is
// given) and the filled "Save". Each runs its step and closes the form when the step reports success.
FormActionsBuilder editorActions(const QString& removeLabel, std::function<bool()> remove, std::function<bool()> save);

}  // namespace tessaro
