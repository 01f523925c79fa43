#pragma once

#include <QWidget>
#include <optional>

#include "app/counter/shifts.h"
#include "app/state/app_state.h"

namespace tessaro {

class MoneyField;
class OutlinedField;
class SegmentedControl;

// The cash drawer's three dialogs. Each runs its operation through runAction: a refusal (the core's rules, or
// an amount that cannot be read) is shown and the dialog stays; a failed write of the shifts closes it with
// the message that the change was kept. The till opens the same dialogs through these functions.

// "Open shift": the float, offered from the counted cash of the last opened closed shift. True when opened.
bool showOpenShift(QWidget* context, AppState& app);
// "Pay in or out": money put into or taken out of the open drawer. True when recorded.
bool showPayInOut(QWidget* context, AppState& app);
// "Close shift": the expected cash of the open shift and the counted cash. After closing, says whether the
// drawer balances, is short (as an error) or over. The summary of the closed shift, or nothing.
std::optional<ShiftSummary> showCloseShift(QWidget* context, AppState& app);

// The body of "Pay in or out": take out or put in, the amount and the reason.
class PayInOutForm : public QWidget {
    Q_OBJECT
  public:
    PayInOutForm(const Currency& currency, QWidget* parent = nullptr);

    bool takeOut() const;
    QString amountText() const;
    std::string reason() const;

  private:
    SegmentedControl* direction_;
    MoneyField* amount_;
    OutlinedField* reason_;
};

// The body of "Close shift": the figures of the open shift, the expected cash and the counted cash.
class CloseShiftForm : public QWidget {
    Q_OBJECT
  public:
    CloseShiftForm(const ShiftSummary& summary, const Currency& currency, QWidget* parent = nullptr);

    QString countedText() const;

  private:
    MoneyField* counted_;
};

}  // namespace tessaro
