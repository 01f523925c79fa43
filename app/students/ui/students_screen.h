#pragma once

#include <QWidget>
#include <string>

#include "app/state/app_state.h"
#include "app/students/student_list.h"

class QHBoxLayout;
class QLabel;
class QModelIndex;
class QPushButton;
class QScrollArea;

namespace tessaro {

namespace engine {
class ChannelMessenger;
}
class Chip;
class ClassChipRow;
class OutlinedField;
class PageListView;
class StudentListModel;

// The students list: search, class and "Left school" filters, the count of active students and one row per
// student with its balance and its menu. It keeps its widgets and refreshes its contents at every change.
class StudentsScreen : public QWidget {
    Q_OBJECT
  public:
    StudentsScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent = nullptr);

    const StudentListFilter& filter() const { return filter_; }
    StudentListModel* model() const { return model_; }
    // Runs an entry of a row's menu for the student, as choosing it in the menu does.
    void runRowAction(StudentRowAction action, const std::string& studentId);
    // Opens the editor for a new student of the chosen class.
    void addStudent();
    // Opens the monthly run.
    void chargeMonthlyFees();

  private:
    void refresh();
    void rebuildClassChips();
    void refreshRows();
    void showRowMenu(const std::string& studentId, const QPoint& globalPos);
    void openStudent(const std::string& studentId);
    void deleteStudent(const std::string& studentId);
    // Scrolls the page so that the row is in sight.
    void showRow(const QModelIndex& index);

    AppState& app_;
    engine::ChannelMessenger& messenger_;
    StudentListFilter filter_;
    OutlinedField* search_ = nullptr;
    ClassChipRow* classChips_ = nullptr;
    Chip* leftChip_ = nullptr;
    QPushButton* add_ = nullptr;
    QLabel* countLine_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageListView* list_ = nullptr;
    QLabel* emptyText_ = nullptr;
    StudentListModel* model_ = nullptr;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
