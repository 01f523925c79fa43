#pragma once

#include <QWidget>
#include <string>

#include "app/state/app_state.h"

class QVBoxLayout;

namespace tessaro {

namespace engine {
class ChannelMessenger;
}

// The read-only overview of one student: details, balance and attendance figures, exam results with their
// report cards, and the fee history with receipts and "Remove" for a charge. It rebuilds at every change.
class StudentProfile : public QWidget {
    Q_OBJECT
  public:
    StudentProfile(AppState& app, engine::ChannelMessenger& messenger, const std::string& studentId,
                   QWidget* parent = nullptr);

    // Asks and removes the charge; the body is rebuilt whatever the outcome.
    void removeCharge(const std::string& chargeId);

  private:
    void rebuild();

    AppState& app_;
    engine::ChannelMessenger& messenger_;
    std::string studentId_;
    LocalTime now_;
    QVBoxLayout* column_;
    AppStateSubscription subscription_;
};

// Opens the profile, 680 wide, titled with the student's name, with "Edit", "Add fees" and "Collect fee";
// each closes the profile before it opens its own dialog.
void showStudentProfile(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                        const std::string& studentId);

}  // namespace tessaro
