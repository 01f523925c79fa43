#pragma once

#include "app/state/app_state.h"

class QWidget;

namespace tessaro {

// "Held bills": each held bill with its count, total, time and student, to resume or delete. The list
// follows every change while the window is open; resuming closes it. A held.json that cannot be written is
// reported (the change stays in memory and is written again later).
void showHeldBills(QWidget* context, AppState& app);

}  // namespace tessaro
