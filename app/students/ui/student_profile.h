#pragma once

#include <QWidget>
#include <string>

#include "app/state/app_state.h"

class QLabel;
class QVBoxLayout;

namespace tessaro {

namespace engine {
class ChannelMessenger;
}
class PageListView;
class RowListModel;

// The read-only overview of one student: details, balance and attendance figures, exam results with their
// report cards, and the fee history with receipts and "Remove" for a charge. The details and results are
// built again at every change; the history is a list of drawn rows whose changed rows alone are repainted.
class StudentProfile : public QWidget {
    Q_OBJECT
  public:
    StudentProfile(AppState& app, engine::ChannelMessenger& messenger, const std::string& studentId,
                   QWidget* parent = nullptr);

    // Asks and removes the charge; the body is rebuilt whatever the outcome.
    void removeCharge(const std::string& chargeId);
    RowListModel* historyModel() const { return historyModel_; }
    PageListView* historyList() const { return history_; }

  private:
    void rebuild();
    void refreshHistory(const Student& student);
    void showReceipt(const std::string& entryId);

    AppState& app_;
    engine::ChannelMessenger& messenger_;
    std::string studentId_;
    LocalTime now_;
    QVBoxLayout* column_;
    QWidget* body_;
    QVBoxLayout* bodyColumn_;
    QWidget* fees_;
    QLabel* noFees_;
    RowListModel* historyModel_;
    PageListView* history_;
    AppStateSubscription subscription_;
};

// Opens the profile, 680 wide, titled with the student's name, with "Edit", "Add fees" and "Collect fee";
// each closes the profile before it opens its own dialog.
void showStudentProfile(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                        const std::string& studentId);

}  // namespace tessaro
