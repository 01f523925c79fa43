#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/state/counter_operations.h"

class QLabel;
class QVBoxLayout;

namespace tessaro {

class Chip;
class FlowLayout;
class FormDialog;
class MoneyField;

// The body of "Payment": the total and what is still due (or the change), the method chips, the amount with
// its quick cash amounts, and the payments added so far. The due is fixed when it opens; the completed sale
// is written to the outcome given, which outlives the body.
class PaymentForm : public QWidget {
    Q_OBJECT
  public:
    PaymentForm(AppState& app, std::int64_t due, std::optional<SaleOutcome>& outcome, FormDialog& form,
                QWidget* parent = nullptr);

    // "Complete sale": pays what is left with the typed amount and completes the sale, or says why not.
    void finish();

  private:
    std::int64_t paid() const;
    std::int64_t stillDue() const;
    std::int64_t typed() const;
    const Currency& currency() const;
    bool hasStudent() const;
    void addPending();
    void rebuildPending();
    void refresh();

    AppState& app_;
    std::int64_t due_ = 0;
    std::optional<SaleOutcome>& outcome_;
    FormDialog& form_;
    std::vector<Payment> pending_;
    PayMethod method_ = PayMethod::cash;
    bool busy_ = false;
    std::string saleId_;  // one sale for this bill, however often "Complete sale" is pressed
    QLabel* sideTitle_ = nullptr;
    QLabel* sideAmount_ = nullptr;
    std::vector<Chip*> methodChips_;
    QWidget* entry_ = nullptr;
    MoneyField* amount_ = nullptr;
    QWidget* quick_ = nullptr;
    FlowLayout* quickFlow_ = nullptr;
    QLabel* changeLine_ = nullptr;
    QWidget* pendingBox_ = nullptr;
    QVBoxLayout* pendingRows_ = nullptr;
};

// "Payment": takes one or more payments for the open bill (cash, card, mobile wallet, the student's account
// or another way), shows what is still due or the change, and completes the sale. The result is the completed
// sale (with the warning when its documents could not be written), or nothing when the dialog was closed
// without a sale. A refused checkout keeps the dialog open with its payments.
std::optional<SaleOutcome> showPaymentDialog(QWidget* context, AppState& app);

}  // namespace tessaro
