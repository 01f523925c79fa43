#pragma once

#include <QWidget>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/state/app_state.h"

class QCheckBox;
class QLabel;

namespace tessaro {

// The body of "Charge monthly fees": the month, the classes, the tuition switch, other fee items, and the
// sentence of what the run would charge, worked out again at every change.
class ChargeMonthlyForm : public QWidget {
    Q_OBJECT
  public:
    explicit ChargeMonthlyForm(const AppState& app, QWidget* parent = nullptr);

    const std::string& month() const { return month_; }
    // In the order they were chosen.
    const std::vector<std::string>& classIds() const { return classIds_; }
    bool tuition() const;
    std::vector<FeeLine> extraLines() const;
    QString previewText() const;

  private:
    void refreshPreview();

    const AppState& app_;
    std::string month_;
    std::vector<std::string> classIds_;
    std::set<std::string> items_;
    QCheckBox* tuition_ = nullptr;
    QLabel* preview_ = nullptr;
};

// Charges the month as the form chose it: the plan is worked out on a thread of its own over a copy of the
// students, the classes and the month's charges, under a busy card that keeps the window answering; the
// charges are made and written here, on the thread of the screens, planned again should a student, class or
// charge have changed meanwhile. The number of students charged.
std::size_t runMonthlyCharge(QWidget* context, AppState& app, const std::string& month,
                             const std::vector<std::string>& classIds, const std::vector<FeeLine>& extraLines,
                             bool tuition);
// For tests: runs on the monthly run's thread before it plans.
void setMonthRunThreadHook(std::function<void()> hook);

// Opens the monthly run; after a run, "Fees charged to {n} students.". Says so when there is no class yet.
void showChargeMonthlyFees(QWidget* context, AppState& app);

}  // namespace tessaro
