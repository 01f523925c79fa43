#pragma once

#include <QWidget>
#include <optional>

#include "app/state/counter_operations.h"

namespace tessaro {

// "Payment": takes one or more payments for the open bill (cash, card, mobile wallet, the student's account
// or another way), shows what is still due or the change, and completes the sale. The result is the completed
// sale (with the warning when its documents could not be written), or nothing when the dialog was closed
// without a sale. A refused checkout keeps the dialog open with its payments.
std::optional<SaleOutcome> showPaymentDialog(QWidget* context, AppState& app);

}  // namespace tessaro
