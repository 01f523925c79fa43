#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "app/state/app_state.h"

class QLabel;
class QListView;
class QStackedWidget;

namespace tessaro {

class OutlinedField;
class StudentListModel;

// The body of the student picker: a search over name, phone and number, and at most 30 matching students.
// Enter in the search picks the student when it finds exactly one; Down moves into the list, whose Enter
// picks the student there.
class StudentPickerForm : public QWidget {
    Q_OBJECT
  public:
    explicit StudentPickerForm(AppState& app, QWidget* parent = nullptr);

    StudentListModel* model() const { return model_; }

  signals:
    void picked(const QString& studentId);

  protected:
    // Down in the search goes to the list's first row; from there Down and Up move and Enter picks.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();

    AppState& app_;
    OutlinedField* search_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* empty_ = nullptr;
    StudentListModel* model_ = nullptr;
    AppStateSubscription subscription_;
};

// Opens "Student": the id of the chosen student, an empty id for "Remove student" (offered only when
// `offerRemove`), or nothing when closed. "New student" opens the editor and picks the student it saves.
std::optional<std::string> showStudentPicker(QWidget* context, AppState& app, bool offerRemove);

}  // namespace tessaro
