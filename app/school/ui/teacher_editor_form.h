#pragma once

#include <QList>
#include <QWidget>
#include <string>

#include "app/school/teachers.h"
#include "app/state/app_state.h"

namespace tessaro {

class OutlinedField;
class RoundBadge;

// The body of the teacher editor: name, role, qualification, phone and the eight colour swatches. It works on
// a copy; the stored member changes only when the save is accepted.
class TeacherEditorForm : public QWidget {
    Q_OBJECT
  public:
    // `stored` nothing for a new member.
    TeacherEditorForm(AppState& app, const StaffMember* stored, QWidget* parent = nullptr);

    bool isNew() const { return storedId_.empty(); }
    std::int64_t chosenColor() const { return working_.color; }
    // Stores the member; true when saved. Failures are shown as messages.
    bool save();
    // Asks and removes (or makes inactive) the stored member; true when done.
    bool confirmRemove();

    OutlinedField* nameField() const { return name_; }
    OutlinedField* titleField() const { return title_; }
    OutlinedField* regNoField() const { return regNo_; }
    OutlinedField* phoneField() const { return phone_; }
    const QList<RoundBadge*>& swatches() const { return swatches_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void chooseColor(int index);

    AppState& app_;
    std::string storedId_;
    StaffMember working_;
    OutlinedField* name_;
    OutlinedField* title_;
    OutlinedField* regNo_;
    OutlinedField* phone_;
    QList<RoundBadge*> swatches_;
};

// Opens the teacher editor (nothing: a new member) and returns when it closes.
void showTeacherEditor(QWidget* context, AppState& app, const StaffMember* stored);

}  // namespace tessaro
