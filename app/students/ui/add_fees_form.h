#pragma once

#include <QWidget>
#include <set>
#include <string>

#include "app/state/app_state.h"

class QLabel;

namespace tessaro {

class MoneyField;
class OutlinedField;

// The body of "Add fees": the fee items to choose, one other fee with its amount, a note and the total.
class AddFeesForm : public QWidget {
    Q_OBJECT
  public:
    explicit AddFeesForm(const AppState& app, QWidget* parent = nullptr);

    const std::set<std::string>& chosenItems() const { return chosen_; }
    std::string feeName() const;
    std::string amountText() const;
    std::string note() const;

  private:
    void refreshTotal();

    const AppState& app_;
    std::set<std::string> chosen_;
    OutlinedField* feeName_ = nullptr;
    MoneyField* amount_ = nullptr;
    OutlinedField* note_ = nullptr;
    QLabel* total_ = nullptr;
};

// Opens "Add fees for {name}"; true when a charge was added.
bool showAddFees(QWidget* context, AppState& app, const std::string& studentId);

}  // namespace tessaro
