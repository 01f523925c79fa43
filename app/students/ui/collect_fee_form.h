#pragma once

#include <QWidget>
#include <string>

#include "app/state/app_state.h"

class QPlainTextEdit;

namespace tessaro {

namespace engine {
class ChannelMessenger;
}
class MoneyField;
class OutlinedField;

// The body of "Collect fee": who pays and what is due, the amount, how it was paid and a note.
class CollectFeeForm : public QWidget {
    Q_OBJECT
  public:
    CollectFeeForm(const AppState& app, const Student& student, QWidget* parent = nullptr);

    QString amountText() const;
    PayMethod method() const { return method_; }
    std::string note() const;

  private:
    MoneyField* amount_ = nullptr;
    OutlinedField* note_ = nullptr;
    PayMethod method_ = PayMethod::cash;
};

// Opens "Collect fee" for the student. After a saved payment: "Payment saved." and the fee receipt in the
// preview; true once the preview is closed. False when nothing was saved.
bool showCollectFee(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                    const std::string& studentId);

}  // namespace tessaro
