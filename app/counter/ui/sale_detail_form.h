#pragma once

#include <QWidget>
#include <string>

#include "app/state/app_state.h"

namespace tessaro {

namespace engine {
class ChannelMessenger;
}

// The body of the sale detail window: what the sale refunds or how much of it was refunded, and the receipt.
class SaleDetailForm : public QWidget {
    Q_OBJECT
  public:
    SaleDetailForm(const AppState& app, const Sale& sale, QWidget* parent = nullptr);
};

// What the sale detail window was closed with.
enum class SaleDetailResult { closed, refund };

// Opens the window of the sale with that id: its number as title, the receipt and "Refund" (while something
// is left to refund), "PDF" and "Print". Returns refund when "Refund" closed it: the caller opens the refund.
SaleDetailResult showSaleDetail(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                                const std::string& saleId);

}  // namespace tessaro
