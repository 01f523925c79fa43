#pragma once

#include <QWidget>
#include <functional>

#include "app/state/app_state.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tessaro {

namespace engine {
class ChannelMessenger;
}

// The open bill beside the item picker or on the narrow "Bill" page: the student, the lines with their
// quantity steppers, the totals and "Pay"; holding, resuming and clearing bills. `onDone` runs after every
// payment flow; `afterSale` (optional) after a completed sale once its dialog has closed.
class BillPanel : public QWidget {
    Q_OBJECT
  public:
    BillPanel(AppState& app, engine::ChannelMessenger& messenger, std::function<void()> onDone,
              std::function<void()> afterSale = {}, QWidget* parent = nullptr);

    QPushButton* payButton() const { return pay_; }
    void pay();

  private:
    void refresh();
    void rebuildLines();
    void showHeldBills();

    AppState& app_;
    engine::ChannelMessenger& messenger_;
    std::function<void()> onDone_;
    std::function<void()> afterSale_;
    QPushButton* student_ = nullptr;
    QToolButton* held_ = nullptr;
    QPushButton* hold_ = nullptr;
    QPushButton* clear_ = nullptr;
    QWidget* lines_ = nullptr;
    QVBoxLayout* lineRows_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* subtotal_ = nullptr;
    QLabel* discounts_ = nullptr;
    QLabel* tax_ = nullptr;
    QLabel* taxLabel_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* refused_ = nullptr;
    QPushButton* pay_ = nullptr;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
