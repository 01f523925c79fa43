#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "app/state/app_state.h"
#include "app/students/student_editor.h"

class QButtonGroup;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace tessaro {

class OutlinedField;

// The body of the student editor: every field of a student, starting from the values given.
class StudentEditorForm : public QWidget {
    Q_OBJECT
  public:
    StudentEditorForm(const AppState& app, const StudentForm& start, bool editing, QWidget* parent = nullptr);

    // The values as they stand now, texts as typed.
    StudentForm values() const;

  private:
    void addDateButtons(QWidget* row);
    QPushButton* makeDateButton(const QString& label, std::string& value, const LocalTime& fallback);
    void refreshDateButton(QPushButton* button, const QString& label, const std::string& value);
    QWidget* addChoiceChips(const QString& heading,
                            const std::vector<std::pair<std::string, QString>>& choices, std::string& value);

    const AppState& app_;
    StudentForm values_;  // the chosen values; the texts are read from the fields
    OutlinedField* name_ = nullptr;
    OutlinedField* roll_ = nullptr;
    OutlinedField* discount_ = nullptr;
    OutlinedField* guardian_ = nullptr;
    OutlinedField* phone_ = nullptr;
    OutlinedField* allergies_ = nullptr;
    OutlinedField* email_ = nullptr;
    OutlinedField* address_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QCheckBox* left_ = nullptr;
};

// Opens "New student" (no student given, in the named class or the first one) or "Edit student". The id of
// the saved student, or nothing when the editor was closed without saving.
std::optional<std::string> showStudentEditor(QWidget* context, AppState& app, const Student* student,
                                             const std::string& namedClassId = {});

}  // namespace tessaro
