/*
 * Lets the user edit a student in a dialog and saves the result. State sits in two places: typed
 * texts stay in their fields until values() reads them, while class, dates, gender and blood group
 * are written into values_ by the click handlers as they are chosen. showStudentEditor makes the
 * starting values, opens the form around them, and on each press of Save turns values() back into
 * a Student, saves it and closes the dialog with its id.
 */
#include "app/students/ui/student_editor_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/data/ids.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/control_indicators.h"
#include "app/shell/ui/date_picker_dialog.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/form_widgets.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/students_operations.h"

namespace tessaro {

namespace {

OutlinedField* textField(const QString& label, const std::string& text, const char* objectName) {
    auto* field = new OutlinedField(label);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setText(qs(text));
    return field;
}

}  // namespace

// values_ starts as a full copy of `start`. The date and choice handlers keep references to its
// members, which holds because they are connected with this form as context and end with it.
StudentEditorForm::StudentEditorForm(const AppState& app, const StudentForm& start, bool editing,
                                     QWidget* parent)
    : QWidget(parent), app_(app), values_(start) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    name_ = textField(qs(l10n::tr("Student name *")), start.name, "studentName");
    // Waits for the event loop to run, so the focus is set after the form has been built rather
    // than during construction. The line edit is the context, so nothing happens if it is
    // destroyed first. When editing, the focus is left alone.
    if (!editing) QTimer::singleShot(0, name_->lineEdit(), [edit = name_->lineEdit()] { edit->setFocus(); });
    column->addWidget(name_);

    column->addWidget(headingLabel(qs(l10n::tr("Class"))));
    const auto classes = app.data().classesSorted();
    // With no classes there is nothing to choose, and values_.classId keeps what it started with.
    if (classes.empty()) {
        column->addWidget(noteLabel(qs(l10n::tr("Add your classes under School first, then add students.")),
                                    Tone(ToneRole::Warning)));
    } else {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(chips);
        auto* group = new QButtonGroup(chips);
        // An exclusive group lets a click move the choice but not clear it, unlike the chips from
        // addChoiceChips.
        group->setExclusive(true);
        for (const ClassGroup* cls : classes) {
            auto* chip = new Chip(qs(classLabel(*cls)), cls->id == values_.classId, chips);
            // The group reports only which button was clicked, so the chip carries its class id
            // for the handler below.
            chip->setProperty("classId", qs(cls->id));
            group->addButton(chip);
            flow->addWidget(chip);
        }
        connect(group, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* chip) {
            values_.classId = chip->property("classId").toString().toStdString();
        });
        column->addWidget(chips);
    }

    roll_ = textField(qs(l10n::tr("Roll number")), start.roll, "studentRoll");
    discount_ = textField(qs(l10n::tr("Fee discount %")), start.discount, "studentDiscount");
    discount_->setHint(QStringLiteral("0"));
    // Input method hints steer on-screen keyboards but do not check the text, so values() can
    // still return something that is not a number.
    discount_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(sideBySide(roll_, discount_));
    guardian_ = textField(qs(l10n::tr("Parent or guardian")), start.guardian, "studentGuardian");
    phone_ = textField(qs(l10n::tr("Guardian phone")), start.phone, "studentPhone");
    phone_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phone_->setLeftToRightInput();
    column->addWidget(sideBySide(guardian_, phone_));

    // The fallback is only the day the picker opens on while no date is stored; it is not saved by
    // itself. In 2030 the date of birth would open on 1 January 2022.
    QPushButton* dob =
        makeDateButton(qs(l10n::tr("Date of birth")), values_.dob, LocalTime::date(app.now().year - 8, 1, 1));
    QPushButton* admitted =
        makeDateButton(qs(l10n::tr("Admitted")), values_.admitted, app.now().startOfDay());
    column->addWidget(sideBySideOrStacked(dob, admitted));

    column->addWidget(addChoiceChips(
        qs(l10n::tr("Gender")),
        {{"female", qs(l10n::tr("Girl"))}, {"male", qs(l10n::tr("Boy"))}, {"other", qs(l10n::tr("Other"))}},
        values_.gender));
    // The key stays plain because it is what gets stored and compared. Only the shown text is
    // isolated, so that the sign stays after the letter in right-to-left languages.
    std::vector<std::pair<std::string, QString>> groups;
    for (const char* blood : {"A+", "A-", "B+", "B-", "AB+", "AB-", "O+", "O-"})
        groups.emplace_back(blood, qs(isolateLtr(blood)));
    column->addWidget(addChoiceChips(qs(l10n::tr("Blood group")), groups, values_.bloodGroup));

    allergies_ = textField(qs(l10n::tr("Medical notes and allergies")), start.allergies, "studentAllergies");
    column->addWidget(allergies_);
    email_ = textField(qs(l10n::tr("Email")), start.email, "studentEmail");
    email_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    address_ = textField(qs(l10n::tr("Address")), start.address, "studentAddress");
    column->addWidget(sideBySide(email_, address_));
    note_ = new QPlainTextEdit(qs(start.note));
    note_->setObjectName(QStringLiteral("studentNote"));
    note_->setPlaceholderText(qs(l10n::tr("Notes")));
    note_->setAccessibleName(qs(l10n::tr("Notes")));
    note_->setFixedHeight(84);
    column->addWidget(note_);

    // left_ stays null for a new student, which values() checks for. The switch is the inverse of
    // `active`.
    if (editing) {
        left_ = makeSwitch(new QCheckBox(qs(l10n::tr("Left school"))));
        left_->setObjectName(QStringLiteral("studentLeft"));
        left_->setChecked(!start.active);
        column->addWidget(left_);
        column->addWidget(
            noteLabel(qs(l10n::tr("Keeps the record and any fees due, but hides the student from classes.")),
                      Tone(ToneRole::Muted)));
    }
}

// `value` is captured by reference and written on later clicks, so it must live as long as the
// form, as members of values_ do. `label` and `fallback` are copied.
QPushButton* StudentEditorForm::makeDateButton(const QString& label, std::string& value,
                                               const LocalTime& fallback) {
    QPushButton* button = makeOutlinedButton(QString());
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setIcon(glyphIcon(Icon::Event, palette().color(QPalette::ButtonText), 20));
    refreshDateButton(button, label, value);
    connect(button, &QPushButton::clicked, this, [this, button, label, &value, fallback] {
        const LocalTime now = app_.now();
        const auto stored = tryParseTime(value);
        // An empty or unreadable stored date opens the picker on the fallback. The range runs from
        // 1980 to the end of next year, so in 2030 the last day offered is 31 December 2031.
        const auto picked = pickDate(this, LocalTime::date(1980, 1, 1), stored ? *stored : fallback,
                                     LocalTime::date(now.year + 1, 12, 31), label);
        // Cancelling keeps the stored date and the button text as they were.
        if (!picked) return;
        value = dayKey(*picked);
        refreshDateButton(button, label, value);
    });
    return button;
}

// Shows the label alone when the value does not parse as a date.
void StudentEditorForm::refreshDateButton(QPushButton* button, const QString& label,
                                          const std::string& value) {
    const auto date = tryParseTime(value);
    button->setText(date ? label + QStringLiteral(": ") + qs(formatDate(*date)) : label);
}

// Returns the box for the caller to place. `value` is written on later clicks and must outlive the
// chips. A starting value that matches no key leaves them all unselected.
QWidget* StudentEditorForm::addChoiceChips(const QString& heading,
                                           const std::vector<std::pair<std::string, QString>>& choices,
                                           std::string& value) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(headingLabel(heading));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips);
    std::vector<Chip*> all;
    for (const auto& [key, text] : choices) {
        auto* chip = new Chip(text, key == value, chips);
        flow->addWidget(chip);
        all.push_back(chip);
    }
    // Choosing the chosen chip again clears the choice.
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Connected in a second pass because each handler copies the complete chip list. It
        // listens to clicked, not toggled: setChecked(false) on the others emits no clicked, so
        // they cannot wipe the new value. With "female" stored, clicking "male" stores "male" and
        // unchecks the rest; clicking "male" again stores an empty string.
        connect(all[i], &QPushButton::clicked, this, [all, i, key = choices[i].first, &value](bool on) {
            value = on ? key : std::string();
            for (std::size_t j = 0; j < all.size(); ++j) {
                if (j != i) all[j]->setChecked(false);
            }
        });
    }
    column->addWidget(chips);
    return box;
}

// Starting from values_ carries over the clicked choices and whatever has no field here, such as
// `active` for a new student. Texts are neither trimmed nor checked.
StudentForm StudentEditorForm::values() const {
    StudentForm form = values_;
    form.name = name_->text().toStdString();
    form.roll = roll_->text().toStdString();
    form.discount = discount_->text().toStdString();
    form.guardian = guardian_->text().toStdString();
    form.phone = phone_->text().toStdString();
    form.allergies = allergies_->text().toStdString();
    form.email = email_->text().toStdString();
    form.address = address_->text().toStdString();
    form.note = note_->toPlainText().toStdString();
    if (left_ != nullptr) form.active = !left_->isChecked();
    return form;
}

std::optional<std::string> showStudentEditor(QWidget* context, AppState& app, const Student* student,
                                             const std::string& namedClassId) {
    const StudentForm start = studentFormFor(app.data(), student, namedClassId, app.now());
    // A copy, so the save does not depend on the caller's pointer after the dialog has been open.
    const std::optional<Student> existing =
        student != nullptr ? std::optional<Student>(*student) : std::nullopt;
    // The record the first press made; later presses save the same record, so a retry never adds a second
    // one.
    std::optional<Student> made;

    const FormOptions options =
        singleActionForm(580, qs(l10n::tr("Save")), "saveStudent", [&](FormDialog& form) {
            // The cast relies on the body builder passed to showFormDialog below, which makes a
            // StudentEditorForm.
            auto* body = static_cast<StudentEditorForm*>(form.body());
            const bool saved = runFormSave(form, context, [&] {
                // For a new student the first press has no base. `made` is set before saveStudent
                // runs, so if that throws, the next press builds on the same record with the texts
                // as they then stand. When editing, the first press builds on `existing`.
                const Student* base = made ? &*made : (existing ? &*existing : nullptr);
                made = studentFromForm(body->values(), base);
                saveStudent(app, *made);
            });
            // After a failure the form is not closed here; runFormSave has already dealt with it.
            if (saved) form.closeWith(qs(made->id));
        });
    const auto result = showFormDialog(
        context, [&](FormDialog&) { return new StudentEditorForm(app, start, student != nullptr); },
        qs(student != nullptr ? l10n::tr("Edit student") : l10n::tr("New student")), options);
    if (!result) return std::nullopt;
    return result->toString().toStdString();
}

}  // namespace tessaro
