#pragma once

#include <QWidget>

#include "app/state/counter_operations.h"

namespace tessaro {

namespace engine {
class ChannelMessenger;
}

// "Sale complete" (or "Refund complete"): the change to give, the receipt, and "Save PDF", "Print" and
// "Done". When the sale's documents could not be written, a warning says that it was kept and saving will be
// tried again. Returns when the dialog closes.
void showSaleComplete(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                      const SaleOutcome& outcome);

}  // namespace tessaro
