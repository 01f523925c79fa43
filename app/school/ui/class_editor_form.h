#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "app/school/classes.h"
#include "app/state/app_state.h"

class QButtonGroup;

namespace tessaro {

class Chip;
class MoneyField;
class OutlinedField;

// The body of the class editor: name and section, fee and order, the class teacher chips, the subjects with
// the field that adds one. It works on a copy of the class; the stored class changes only when it is saved.
class ClassEditorForm : public QWidget {
    Q_OBJECT
  public:
    // `stored` nothing for a new class.
    ClassEditorForm(AppState& app, const ClassGroup* stored, QWidget* parent = nullptr);

    bool isNew() const { return storedId_.empty(); }
    const std::vector<std::string>& subjects() const { return subjects_; }
    const std::string& teacherId() const { return working_.teacherId; }
    // Validates and stores the class; true when it was saved. Failures are shown as messages.
    bool save();
    // Asks and deletes the stored class; true when it was deleted.
    bool confirmDelete();

    OutlinedField* nameField() const { return name_; }
    OutlinedField* sectionField() const { return section_; }
    MoneyField* feeField() const { return fee_; }
    OutlinedField* orderField() const { return order_; }
    OutlinedField* subjectField() const { return subjectInput_; }
    QList<Chip*> teacherChips() const;
    QList<Chip*> subjectChips() const;
    void addTypedSubject();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildTeacherChips(QWidget* area);
    void showSubjects();

    AppState& app_;
    std::string storedId_;
    ClassGroup working_;
    std::vector<std::string> subjects_;
    OutlinedField* name_;
    OutlinedField* section_;
    MoneyField* fee_;
    OutlinedField* order_;
    QWidget* teachers_;
    QButtonGroup* teacherGroup_;
    QWidget* subjectArea_;
    OutlinedField* subjectInput_;
};

// Opens the class editor (nothing: a new class) and returns when it closes.
void showClassEditor(QWidget* context, AppState& app, const ClassGroup* stored);

}  // namespace tessaro
