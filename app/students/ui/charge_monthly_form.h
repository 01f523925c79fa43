#pragma once

#include <QWidget>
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

// Opens the monthly run; after a run, "Fees charged to {n} students.". Says so when there is no class yet.
void showChargeMonthlyFees(QWidget* context, AppState& app);

}  // namespace tessaro
