#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "app/state/app_state.h"

class QVBoxLayout;

namespace tessaro {

// The body of "Held bills": a row for each held bill, made again at every change of the held bills.
class HeldBillsForm : public QWidget {
    Q_OBJECT
  public:
    HeldBillsForm(AppState& app, std::function<void(const std::string&)> onResume, QWidget* parent = nullptr);

  private:
    void rebuild();

    AppState& app_;
    std::function<void(const std::string&)> onResume_;
    QVBoxLayout* rows_ = nullptr;
    AppStateSubscription subscription_;
};

// "Held bills": each held bill with its count, total, time and student, to resume or delete. The list
// follows every change while the window is open; resuming closes it. A held.json that cannot be written is
// reported (the change stays in memory and is written again later).
void showHeldBills(QWidget* context, AppState& app);

}  // namespace tessaro
