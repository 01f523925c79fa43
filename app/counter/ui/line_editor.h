#pragma once

#include <cstddef>

#include "app/state/app_state.h"

class QWidget;

namespace tessaro {

// Edits line `index` of the open bill: its quantity, its price for this sale, its discount and its seller,
// all kept in the dialog until "Save"; "Remove" takes the line off the bill. A quantity or price that cannot
// be saved keeps the dialog open with "Check the quantity and price.", so a line never goes by a typo.
void showLineEditor(QWidget* context, AppState& app, std::size_t index);

}  // namespace tessaro
