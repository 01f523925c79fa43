/*
 * Edits one class in a form whose state lives in three places: the text fields, working_ for the
 * chosen teacher, and subjects_ for the subject list. The constructor fills them from a copy of
 * the stored class or from a new draft, and clicks on the chips change working_ and subjects_ at
 * once. save gathers all three into a ClassForm, makes a candidate from it and stores that, so
 * closing without saving leaves the app's data as it was. showClassEditor opens the form in a
 * dialog and passes the delete action for a stored class.
 */
#include "app/school/ui/class_editor_form.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/school/teacher_palette.h"
#include "app/school/ui/round_badge.h"
#include "app/school/ui/school_icons.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/editor_actions.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/school_operations.h"

namespace tessaro {

namespace {

QLabel* groupTitle(const QString& text, QWidget* parent) {
    return startLabel(text, textFont(TextStyle::BodyMedium, 600), parent);
}

// The layout is installed here because the chip builders add to the area through layout(), which
// would be null otherwise.
QWidget* flowArea(QWidget* parent) {
    auto* area = new QWidget(parent);
    auto* flow = new FlowLayout(area, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    return area;
}

}  // namespace

// An empty storedId_ marks a new class, which is what isNew tests. A stored class is copied by way
// of its JSON, and the pointer itself is not kept. subjects_ is initialised from working_, so
// working_ has to stay declared before it.
ClassEditorForm::ClassEditorForm(AppState& app, const ClassGroup* stored, QWidget* parent)
    : QWidget(parent),
      app_(app),
      storedId_(stored != nullptr ? stored->id : std::string()),
      working_(stored != nullptr ? ClassGroup::fromJson(stored->toJson()) : newClassDraft(app.data())),
      subjects_(working_.subjects) {
    const ClassForm texts = classFormFor(working_, app_.data().settings.currency);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(12);
    name_ = new OutlinedField(qs(l10n::tr("Class name *")), this);
    name_->setHint(qs(l10n::tr("e.g. Grade 5")));
    name_->setText(qs(texts.name));
    section_ = new OutlinedField(qs(l10n::tr("Section")), this);
    section_->setHint(qs(l10n::tr("e.g. A")));
    section_->setText(qs(texts.section));
    nameRow->addWidget(name_, 3, Qt::AlignTop);
    nameRow->addWidget(section_, 2, Qt::AlignTop);
    column->addLayout(nameRow);

    auto* feeRow = new QHBoxLayout;
    feeRow->setSpacing(12);
    fee_ = new MoneyField(app_.data().settings.currency, qs(l10n::tr("Monthly fee")), this);
    fee_->setText(qs(texts.fee));
    auto* orderBox = new QVBoxLayout;
    orderBox->setSpacing(2);
    order_ = new OutlinedField(qs(l10n::tr("Order")), this);
    order_->setText(qs(texts.order));
    order_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    orderBox->addWidget(order_);
    orderBox->addWidget(noteLabel(qs(l10n::tr("Lower comes first")), this));
    // The same 3 to 2 split and spacing as in the name row, so that the fee lines up under the
    // name and the order under the section.
    feeRow->addWidget(fee_, 3, Qt::AlignTop);
    feeRow->addLayout(orderBox, 2);
    column->addLayout(feeRow);

    column->addWidget(groupTitle(qs(l10n::tr("Class teacher")), this));
    teachers_ = flowArea(this);
    buildTeacherChips(teachers_);
    column->addWidget(teachers_);

    column->addWidget(groupTitle(qs(l10n::tr("Subjects")), this));
    subjectArea_ = flowArea(this);
    column->addWidget(subjectArea_);
    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(8);
    subjectInput_ = new OutlinedField(qs(l10n::tr("Add subject")), this);
    QToolButton* add = makeIconButton(school_icons::kAdd, qs(l10n::tr("Add subject")), this);
    addRow->addWidget(subjectInput_, 1);
    addRow->addWidget(add, 0, Qt::AlignBottom);
    column->addLayout(addRow);
    // Enter adds the typed subject; it does not save the class.
    keepEnterInField(subjectInput_->lineEdit());
    connect(subjectInput_->lineEdit(), &QLineEdit::returnPressed, this, &ClassEditorForm::addTypedSubject);
    connect(add, &QToolButton::clicked, this, &ClassEditorForm::addTypedSubject);
    showSubjects();
}

// Makes one exclusive group of "None" and the active staff, with the chip matching
// working_.teacherId selected. An id that matches no listed member selects no chip, and it stays
// in working_ until a chip is clicked.
void ClassEditorForm::buildTeacherChips(QWidget* area) {
    teacherGroup_ = new QButtonGroup(this);
    teacherGroup_->setExclusive(true);
    auto* none = new Chip(qs(l10n::tr("None")), working_.teacherId.empty(), area);
    teacherGroup_->addButton(none);
    area->layout()->addWidget(none);
    connect(none, &QPushButton::clicked, this, [this] { working_.teacherId.clear(); });
    for (const StaffMember* member : app_.data().activeStaffSorted()) {
        auto* chip = new Chip(qs(member->name), member->id == working_.teacherId, area);
        chip->setIcon(colorDotIcon(QColor::fromRgb(TeacherPalette::colorOf(member->color))));
        teacherGroup_->addButton(chip);
        area->layout()->addWidget(chip);
        // The id is captured by value, as the member belongs to the app's data and may not last as
        // long as the chip.
        connect(chip, &QPushButton::clicked, this, [this, id = member->id] { working_.teacherId = id; });
    }
}

QList<Chip*> ClassEditorForm::teacherChips() const {
    return teachers_->findChildren<Chip*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<Chip*> ClassEditorForm::subjectChips() const {
    return subjectArea_->findChildren<Chip*>(QString(), Qt::FindDirectChildrenOnly);
}

// Rebuilds all subject chips from subjects_, which is the list that counts; the chips only display
// it. Call it after each change to subjects_.
void ClassEditorForm::showSubjects() {
    // subjectChips returns a list of its own, so deleting the chips does not disturb the loop.
    for (Chip* chip : subjectChips()) delete chip;
    const QColor mark = currentTheme(this).scheme.onSurfaceVariant;
    for (const std::string& subject : subjects_) {
        auto* chip = new Chip(qs(subject), false, subjectArea_);
        chip->setCheckable(false);
        chip->setIcon(glyphIcon(Icon::Close, mark, 16));
        // The chip runs against the form's direction to put the closing cross after the text: on
        // the right in a left-to-right form, on the left in a right-to-left one.
        chip->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
        subjectArea_->layout()->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, subject] {
            // The list changes at once, so a save before the deferred rebuild already leaves the
            // subject out.
            removeSubject(subjects_, subject);
            // Deferred, since the chip that was clicked goes with the others.
            QTimer::singleShot(0, this, [this] { showSubjects(); });
        });
    }
}

void ClassEditorForm::addTypedSubject() {
    // When addSubject returns false, the list is unchanged and the typed text stays in the field
    // for correction.
    if (addSubject(subjects_, subjectInput_->text().toStdString())) {
        clearTextField(*subjectInput_->lineEdit());
        showSubjects();
    }
}

void ClassEditorForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The focus is set from the event loop, once the show has been handled. With name_ as the
    // timer's context, the call is dropped if the field is destroyed first.
    if (isNew()) QTimer::singleShot(0, name_, [field = name_] { field->setFocus(); });
}

// The teacher comes from working_ and the subjects from subjects_, not from the chips. Text still
// waiting in the subject field is not part of the saved class.
bool ClassEditorForm::save() {
    ClassForm form;
    form.name = name_->text().toStdString();
    form.section = section_->text().toStdString();
    form.fee = fee_->text().toStdString();
    form.order = order_->text().toStdString();
    form.teacherId = working_.teacherId;
    form.subjects = subjects_;
    // The candidate is made inside the callback, so that a failure in reading the fields is
    // handled by runEditorSave just like one in storing.
    return runEditorSave(this, [&] {
        const ClassGroup candidate = classCandidate(working_, form, app_.data().settings.currency);
        saveClass(app_, candidate);
    });
}

bool ClassEditorForm::confirmDelete() {
    const ClassGroup* stored = app_.data().classes.find(storedId_);
    if (stored == nullptr) return false;
    return confirmThenRun(this, qs(l10n::tr("Delete {name}?", {{"name", classLabel(*stored)}})),
                          qs(l10n::tr("Exams and attendance of this class are kept.")),
                          qs(l10n::tr("Delete")), [&] {
                              // Looked up again by id, because the data may have changed while the
                              // question was open and the earlier pointer may no longer be valid.
                              const ClassGroup* current = app_.data().classes.find(storedId_);
                              if (current != nullptr) deleteClass(app_, *current);
                          });
}

void showClassEditor(QWidget* context, AppState& app, const ClassGroup* stored) {
    // Capturing by reference is enough, since the editor has closed before this function returns
    // and its locals go away.
    const std::function<ClassEditorForm*()> make = [&] { return new ClassEditorForm(app, stored); };
    showRecordEditor(context, stored != nullptr ? qs(l10n::tr("Edit class")) : qs(l10n::tr("New class")), 520,
                     make, qs(l10n::tr("Delete")),
                     stored != nullptr ? &ClassEditorForm::confirmDelete : nullptr);
}

}  // namespace tessaro
