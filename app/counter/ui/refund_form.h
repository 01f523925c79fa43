#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "app/counter/refunds.h"
#include "app/state/counter_operations.h"

class QCheckBox;
class QLabel;

namespace tessaro {

class OutlinedField;

// The body of the refund dialog: a row per line with something left (tick, name, quantity), the method
// chips, the restock box and the estimate. The choice itself lives in the core's RefundChoice.
class RefundForm : public QWidget {
    Q_OBJECT
  public:
    RefundForm(const AppState& app, const Sale& sale, QWidget* parent = nullptr);

    const RefundChoice& choice() const { return choice_; }
    QString estimateText() const;

  private:
    void refreshEstimate();

    Sale sale_;  // a copy: the dialog outlives nothing, but a restore may replace the stored one
    const Currency& currency_;
    RefundChoice choice_;
    QLabel* estimate_;
};

// Opens "Refund {number}" for the sale (looked up by id when the dialog opens). Returns what the refund left
// behind, or nothing when the dialog was closed without one. A refusal is shown and the dialog stays.
std::optional<SaleOutcome> showRefundDialog(QWidget* context, AppState& app, const std::string& saleId);

}  // namespace tessaro
