#pragma once

#include <QWidget>

#include "app/state/counter_operations.h"

namespace tessaro {

namespace engine {
class ChannelMessenger;
}
struct AppColors;
class ReceiptModel;

// The body of "Sale complete": a warning when the sale's documents could not be written, the change to give
// (when any) and the receipt.
class SaleCompleteForm : public QWidget {
    Q_OBJECT
  public:
    SaleCompleteForm(const AppState& app, const SaleOutcome& outcome, const ReceiptModel& model,
                     const AppColors& colors, QWidget* parent = nullptr);
};

// "Sale complete" (or "Refund complete"): the change to give, the receipt, and "Save PDF", "Print" and
// "Done". When the sale's documents could not be written, a warning says that it was kept and saving will be
// tried again. Returns when the dialog closes.
void showSaleComplete(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                      const SaleOutcome& outcome);

}  // namespace tessaro
