/*
 * Fills the teacher editor's fields and swatches from a working copy and turns them back into a
 * candidate to save. Texts stay in the fields until save() reads them, whereas a chosen colour
 * goes into working_ at once. Removal works from the stored id and asks first. showTeacherEditor()
 * hosts the form and offers removal just for a stored member.
 */
#include "app/school/ui/teacher_editor_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/school/teacher_palette.h"
#include "app/school/ui/round_badge.h"
#include "app/school/ui/school_icons.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/editor_actions.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/school_operations.h"

namespace tessaro {

// The JSON round trip gives the form a member of its own, so edits leave the stored one alone. The
// id is kept rather than the pointer, and an empty id marks a new member.
TeacherEditorForm::TeacherEditorForm(AppState& app, const StaffMember* stored, QWidget* parent)
    : QWidget(parent),
      app_(app),
      storedId_(stored != nullptr ? stored->id : std::string()),
      working_(stored != nullptr ? StaffMember::fromJson(stored->toJson()) : newTeacherDraft(app.data())) {
    const TeacherForm texts = teacherFormFor(working_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    name_ = new OutlinedField(qs(l10n::tr("Name *")), this);
    name_->setText(qs(texts.name));
    column->addWidget(name_);
    title_ = new OutlinedField(qs(l10n::tr("Subject or role")), this);
    title_->setHint(qs(l10n::tr("e.g. Mathematics, Principal")));
    title_->setText(qs(texts.title));
    column->addWidget(title_);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    regNo_ = new OutlinedField(qs(l10n::tr("Qualification")), this);
    regNo_->setText(qs(texts.regNo));
    phone_ = new OutlinedField(qs(l10n::tr("Phone")), this);
    phone_->setText(qs(texts.phone));
    phone_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phone_->setLeftToRightInput();
    pair->addWidget(regNo_, 1);
    pair->addWidget(phone_, 1);
    column->addLayout(pair);

    column->addWidget(startLabel(qs(l10n::tr("Colour")), textFont(TextStyle::BodyMedium, 600), this));
    auto* swatchArea = new QWidget(this);
    auto* flow = new FlowLayout(swatchArea, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // The position in the palette is the value kept as the colour: the third swatch chooses index
    // 2 and is announced as number 3.
    for (int index = 0; index < static_cast<int>(TeacherPalette::colors.size()); ++index) {
        auto* swatch = new RoundBadge(
            QColor::fromRgb(TeacherPalette::colors[static_cast<std::size_t>(index)]), 32, swatchArea);
        swatch->makeSelectable();
        flow->addWidget(swatch);
        swatches_ << swatch;
        connect(swatch, &RoundBadge::clicked, this, [this, index] { chooseColor(index); });
    }
    column->addWidget(swatchArea);
    // Comes after the loop because chooseColor() ticks the swatches already in swatches_; it also
    // writes the index found back into working_.
    chooseColor(TeacherPalette::indexOf(working_.color));
}

void TeacherEditorForm::chooseColor(int index) {
    working_.color = index;
    for (int i = 0; i < swatches_.size(); ++i) {
        RoundBadge* swatch = swatches_[i];
        swatch->setGlyph(i == index ? std::optional<Icon>(school_icons::kCheck) : std::nullopt, 18);
        swatch->setAccessibleName(qs(l10n::tr("Colour")) + QLatin1Char(' ') + QString::number(i + 1));
    }
}

void TeacherEditorForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The zero timer puts the focus off until control is back in the event loop; with name_ as its
    // context, the call is dropped if the field is destroyed first.
    if (isNew()) QTimer::singleShot(0, name_, [field = name_] { field->setFocus(); });
}

bool TeacherEditorForm::save() {
    // Filled afresh at each call, so a retry after a failed save takes what the fields hold then.
    TeacherForm form;
    form.name = name_->text().toStdString();
    form.phone = phone_->text().toStdString();
    form.title = title_->text().toStdString();
    form.regNo = regNo_->text().toStdString();
    form.color = working_.color;
    return runEditorSave(this, [&] { saveTeacher(app_, teacherCandidate(working_, form)); });
}

bool TeacherEditorForm::confirmRemove() {
    const StaffMember* stored = app_.data().staff.find(storedId_);
    if (stored == nullptr) return false;
    return confirmThenRun(this, qs(l10n::tr("Remove {name}?", {{"name", stored->name}})),
                          qs(l10n::tr("Classes they teach keep their name until you choose someone else.")),
                          qs(l10n::tr("Remove")), [&] {
                              // The member is looked up again because the data may change while
                              // the question is open; if it has gone by then, nothing is removed.
                              const StaffMember* current = app_.data().staff.find(storedId_);
                              if (current != nullptr) removeTeacher(app_, *current);
                          });
}

void showTeacherEditor(QWidget* context, AppState& app, const StaffMember* stored) {
    // Capturing by reference works because the editor has closed before this function returns.
    const std::function<TeacherEditorForm*()> make = [&] { return new TeacherEditorForm(app, stored); };
    showRecordEditor(context, stored != nullptr ? qs(l10n::tr("Edit teacher")) : qs(l10n::tr("New teacher")),
                     460, make, qs(l10n::tr("Remove")),
                     stored != nullptr ? &TeacherEditorForm::confirmRemove : nullptr);
}

}  // namespace tessaro
