#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "app/data/school_records.h"
#include "app/school/exams.h"

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tessaro {

class AppState;
class OutlinedField;

// The body of the exam editor: name with three suggestions, the date, and the subject rows with their
// maximum marks. Each row remembers the stored subject it came from, so saving moves marks only with their
// own row. It works on a copy; the stored exam changes only when it is saved.
class ExamEditorForm : public QWidget {
    Q_OBJECT
  public:
    // `stored` nothing for a new exam of the class.
    ExamEditorForm(AppState& app, const std::string& classId, const Exam* stored, QWidget* parent = nullptr);

    bool isNew() const { return isNew_; }
    const std::string& examId() const { return working_.id; }
    bool save();
    bool confirmDelete();
    void pickDate();
    void addRow(const ExamSubjectRow& row);
    void removeRow(int index);

    OutlinedField* nameField() const { return name_; }
    QPushButton* dateButton() const { return date_; }
    // The fields of subject row `index`: name and maximum.
    OutlinedField* subjectField(int index) const;
    OutlinedField* maxField(int index) const;
    int rowCount() const { return static_cast<int>(rows_.size()); }
    std::vector<ExamSubjectRow> rows() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct RowWidgets {
        std::optional<std::string> storedName;
        QWidget* box;
        OutlinedField* name;
        OutlinedField* max;
    };
    void refreshDate();

    AppState& app_;
    Exam working_;
    bool isNew_;
    std::string classLabel_;
    OutlinedField* name_;
    QPushButton* date_;
    QVBoxLayout* rowsLayout_;
    std::vector<RowWidgets> rows_;
};

namespace engine {
class ChannelMessenger;
}

// Opens the editor; after a new exam is saved its marks grid opens at once.
void showExamEditor(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                    const std::string& classId, const Exam* stored);

}  // namespace tessaro
