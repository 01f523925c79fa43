/*
 * Builds the form that creates or edits one exam, and the dialog around it. The constructor fills
 * the widgets from a private copy; the name and the subject rows then live in the widgets until
 * save() reads them back, while a picked date goes into the copy at once. save() and
 * confirmDelete() hand the change to the exam operations on the app state. showExamEditor builds
 * the form inside showFormDialog, and once that returns goes on to the marks grid if a new exam
 * was saved.
 */
#include "app/school/ui/exam_editor_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/school/ui/marks_grid.h"
#include "app/school/ui/school_icons.h"
#include "app/shell/format.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/date_picker_dialog.h"
#include "app/shell/ui/editor_actions.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/exam_operations.h"

namespace tessaro {

// Without a stored exam the copy is a fresh draft for classId; with one, the copy keeps its own
// class and classId is not used. The label stays empty when the class is not found.
ExamEditorForm::ExamEditorForm(AppState& app, const std::string& classId, const Exam* stored, QWidget* parent)
    : QWidget(parent),
      app_(app),
      working_(stored != nullptr ? stored->copy() : newExamDraft(app.data(), classId, app.now())),
      isNew_(stored == nullptr) {
    if (const ClassGroup* group = app.data().classes.find(working_.classId)) classLabel_ = classLabel(*group);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    name_ = new OutlinedField(qs(l10n::tr("Exam name *")), this);
    name_->setObjectName(QStringLiteral("examName"));
    name_->setHint(qs(l10n::tr("e.g. Mid-term exam")));
    name_->setText(qs(working_.name));
    column->addWidget(name_);

    auto* suggestions = new QWidget(this);
    auto* flow = new FlowLayout(suggestions, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (std::string_view text :
         {l10n::noop("Mid-term exam"), l10n::noop("Final exam"), l10n::noop("Monthly test")}) {
        auto* chip = new Chip(qs(l10n::tr(text)), false, suggestions);
        // Not checkable, so a click only replaces the name and leaves no chip looking selected.
        chip->setCheckable(false);
        connect(chip, &QPushButton::clicked, this, [this, text] { name_->setText(qs(l10n::tr(text))); });
        flow->addWidget(chip);
    }
    column->addWidget(suggestions);

    date_ = makeOutlinedButton(QString(), this);
    date_->setObjectName(QStringLiteral("examDate"));
    date_->setMinimumHeight(48);
    date_->setIcon(glyphIcon(Icon::Event, palette().color(QPalette::ButtonText), 20));
    connect(date_, &QPushButton::clicked, this, &ExamEditorForm::pickDate);
    column->addWidget(date_);
    refreshDate();

    auto* subjectsTitle = new QLabel(qs(l10n::tr("Subjects and maximum marks")), this);
    subjectsTitle->setTextFormat(Qt::PlainText);
    QFont semi = subjectsTitle->font();
    semi.setWeight(QFont::DemiBold);
    subjectsTitle->setFont(semi);
    column->addWidget(subjectsTitle);
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(8);
    column->addLayout(rowsLayout_);
    for (const ExamSubjectRow& row : examSubjectRows(working_)) addRow(row);

    QPushButton* add = makeTextButton(qs(l10n::tr("Add subject")), this);
    add->setObjectName(QStringLiteral("addSubject"));
    add->setIcon(glyphIcon(school_icons::kAdd, palette().color(QPalette::Highlight), 18));
    connect(add, &QPushButton::clicked, this, [this] { addRow(newExamSubjectRow()); });
    column->addWidget(add, 0, Qt::AlignLeading);
}

void ExamEditorForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The focus is set once the event loop runs again, after the show has been dealt with. The
    // line edit is the timer's context, so nothing happens if it is gone by then.
    if (isNew_) QTimer::singleShot(0, name_->lineEdit(), qOverload<>(&QWidget::setFocus));
}

void ExamEditorForm::refreshDate() {
    const auto date = tryParseTime(working_.date);
    if (!date) {
        date_->setText(qs(l10n::tr("Date")));
        return;
    }
    // A long class name is cut so that the date stays in sight and the button inside the form.
    const QString classLabel = date_->fontMetrics().elidedText(qs(classLabel_), Qt::ElideRight, 200);
    // The two characters are Unicode's first-strong isolate and its end mark: they keep a
    // right-to-left class name from changing the order of the dot and the date after it.
    date_->setText(QChar(0x2068) + classLabel + QChar(0x2069) +
                   qs(std::string(" \u00B7 ") + formatDate(*date)));
}

void ExamEditorForm::pickDate() {
    const DateRange range = examDateRange(working_, app_.now());
    // A dialog closed without a choice gives no value, and the date stays as it was.
    if (const auto picked = tessaro::pickDate(this, range.first, range.initial, range.last)) {
        working_.date = dayKey(*picked);
        refreshDate();
    }
}

void ExamEditorForm::addRow(const ExamSubjectRow& row) {
    auto* box = new QWidget(this);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* name = new OutlinedField(qs(l10n::tr("Subject")), box);
    name->setText(qs(row.name));
    auto* max = new OutlinedField(qs(l10n::tr("Max")), box);
    max->setText(qs(row.maxText));
    max->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QToolButton* remove = makeIconButton(Icon::Close, qs(l10n::tr("Remove")), box);
    line->addWidget(name, 3);
    line->addWidget(max, 1);
    line->addWidget(remove);
    rows_.push_back({row.storedName, box, name, max});
    rowsLayout_->addWidget(box);
    // The row is looked up by its box at the time of the click, because an index taken here would
    // go stale: once row 0 of three is removed, the row added as 2 is found at 1.
    connect(remove, &QToolButton::clicked, this, [this, box] {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].box == box) {
                removeRow(static_cast<int>(i));
                return;
            }
        }
    });
}

void ExamEditorForm::removeRow(int index) {
    if (index < 0 || index >= rowCount()) return;
    // Copied before the erase, which would otherwise leave no way to reach the row's box.
    RowWidgets row = rows_[static_cast<std::size_t>(index)];
    rows_.erase(rows_.begin() + index);
    // Hidden at once and deleted later: this can run inside the click of the remove button, which
    // is a child of the box and must outlive its own signal.
    row.box->hide();
    row.box->deleteLater();
}

// An index out of range throws std::out_of_range from at(); a negative one turns into a huge
// size_t and throws as well. maxField does the same.
OutlinedField* ExamEditorForm::subjectField(int index) const {
    return rows_.at(static_cast<std::size_t>(index)).name;
}

OutlinedField* ExamEditorForm::maxField(int index) const {
    return rows_.at(static_cast<std::size_t>(index)).max;
}

// Gives the rows in their order on screen, with the maximum still as typed text; nothing is
// checked here.
std::vector<ExamSubjectRow> ExamEditorForm::rows() const {
    std::vector<ExamSubjectRow> out;
    for (const RowWidgets& r : rows_) {
        out.push_back({r.storedName, r.name->text().toStdString(), r.max->text().toStdString()});
    }
    return out;
}

bool ExamEditorForm::save() {
    return runAction(this, [&] { saveExamEdit(app_, working_, name_->text().toStdString(), rows()); });
}

bool ExamEditorForm::confirmDelete() {
    const Exam* stored = app_.data().exams.find(working_.id);
    // An exam that is not among the stored ones leaves nothing to ask or delete, so the editor may
    // close.
    if (stored == nullptr) return true;
    // A copy of the id, since the stored record it is read from is the one being deleted.
    const std::string id = stored->id;
    bool answeredYes = false;
    confirmThenRun(this, qs(l10n::translate("Delete {name}?", {{"name", stored->name}})),
                   qs(l10n::tr("All marks of this exam are deleted.")), qs(l10n::tr("Delete")), [&] {
                       answeredYes = true;
                       deleteExam(app_, id);
                   });
    // Once the deletion was asked for, the editor closes whatever its outcome; "Cancel" keeps it open with
    // what was typed in it.
    return answeredYes;
}

void showExamEditor(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                    const std::string& classId, const Exam* stored) {
    // Null until the builder below runs. The delete and save steps reach the form through this
    // variable, so they may run only once the dialog has been built.
    ExamEditorForm* editor = nullptr;
    bool saved = false;
    std::string examId;
    FormOptions options;
    options.maxWidth = 520;
    std::function<bool()> removeStep;
    // For a new exam the step stays an empty function, as there is nothing stored to delete.
    if (stored != nullptr) removeStep = [&editor] { return editor->confirmDelete(); };
    options.actions = editorActions(qs(l10n::tr("Delete")), removeStep, [&] {
        saved = editor->save();
        return saved;
    });
    const bool isNew = stored == nullptr;
    // The context may be destroyed while the dialog is open; the guard then turns null.
    const QPointer<QWidget> guard(context);
    showFormDialog(
        context,
        [&](FormDialog&) {
            editor = new ExamEditorForm(app, classId, stored);
            // Kept outside the form, because the id is needed after the dialog has returned.
            examId = editor->examId();
            return editor;
        },
        qs(l10n::tr(isNew ? "New exam" : "Edit exam")), options);
    if (!saved || !isNew || guard.isNull() || !guard->isVisible()) return;
    // Looked up in the stored exams, since the form's own copy is not the record the grid works
    // on.
    if (const Exam* made = app.data().exams.find(examId)) showMarksDialog(guard, app, messenger, *made);
}

}  // namespace tessaro
