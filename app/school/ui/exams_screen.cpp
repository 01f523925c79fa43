/*
 * Shows the exams of one chosen class as cards, with a page of its own for when there are no
 * classes. classId_ holds the choice, and refresh() is the one way to the screen: it runs at
 * construction, when a class is chosen and on changes to exams, classes, students or settings. It
 * picks the page, replaces a choice whose class is gone, then rebuilds the chips and the cards.
 * The cards' handlers carry exam ids rather than pointers, and editExam and openMarks look the
 * exam up again before opening a dialog.
 */
#include "app/school/ui/exams_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/data/text.h"
#include "app/school/exams.h"
#include "app/school/ui/clickable_card.h"
#include "app/school/ui/exam_editor_form.h"
#include "app/school/ui/marks_grid.h"
#include "app/school/ui/school_icons.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/class_chip_row.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/scrolling_page.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

// Plain text keeps a name that contains markup from being drawn as rich text. The label has no
// parent here; the layout or stack it is added to gives it one.
QLabel* plainLabel(const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// The subscription is the last member declared, so it is the first one destroyed, before the
// string and references that refresh() reads.
ExamsScreen::ExamsScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      subscription_(app, {Change::exams, Change::classes, Change::students, Change::settings},
                    [this](const Changes&) { refresh(); }) {
    setObjectName(QStringLiteral("examsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    outer->addWidget(pages_);
    noClasses_ = plainLabel();
    noClasses_->setAlignment(Qt::AlignCenter);
    noClasses_->setWordWrap(true);
    noClasses_->setContentsMargins(24, 24, 24, 24);
    pages_->addWidget(noClasses_);

    const ScrollingPage scrolling = makeScrollingPage(0);
    scroll_ = scrolling.area;
    page_ = scrolling.page;
    auto* column = scrolling.column;
    auto* top = new QHBoxLayout;
    QLabel* title = plainLabel(qs(l10n::tr("Exams")));
    QFont bold = title->font();
    bold.setWeight(QFont::ExtraBold);
    bold.setPixelSize(20);
    title->setFont(bold);
    top->addWidget(title, 1);
    newExam_ = makeFilledButton(qs(l10n::tr("New exam")));
    newExam_->setObjectName(QStringLiteral("newExam"));
    newExam_->setIcon(glyphIcon(school_icons::kAdd, Qt::white, 18));
    connect(newExam_, &QPushButton::clicked, this, &ExamsScreen::newExam);
    top->addWidget(newExam_);
    column->addLayout(top);
    column->addSpacing(12);

    classChips_ = new ClassChipRow(6, page_);
    connect(classChips_, &ClassChipRow::chosen, this, &ExamsScreen::chooseClass);
    column->addWidget(classChips_);
    column->addSpacing(12);

    cards_ = new QWidget;
    cardsLayout_ = new QVBoxLayout(cards_);
    cardsLayout_->setContentsMargins(0, 0, 0, 0);
    cardsLayout_->setSpacing(10);
    column->addWidget(cards_);
    column->addStretch(1);
    pages_->addWidget(scroll_);
    // Until this first run the message for no classes has no text, there are no chips or cards,
    // and no page has been chosen.
    refresh();
}

void ExamsScreen::refresh() {
    const auto classes = app_.data().classesSorted();
    // With no classes the chips and cards are left as they were and classId_ keeps its old value,
    // which is why newExam checks the class again.
    if (classes.empty()) {
        noClasses_->setText(qs(l10n::tr("Add your classes under School first, then add students.")));
        pages_->setCurrentWidget(noClasses_);
        return;
    }
    pages_->setCurrentWidget(scroll_);
    // Covers both the empty id at the start and a chosen class that was deleted; the first class
    // in sorted order takes over. It has to come before the two rebuilds, which both read
    // classId_.
    if (!app_.data().classes.contains(classId_)) classId_ = classes.front()->id;
    rebuildClassChips();
    refreshCards();
}

void ExamsScreen::rebuildClassChips() {
    std::vector<ClassChipRow::Choice> choices;
    for (const ClassGroup* group : app_.data().classesSorted())
        choices.push_back({group->id, qs(classLabel(*group))});
    classChips_->setChoices(choices, classId_);
}

void ExamsScreen::refreshCards() {
    // Remembered because the page shrinks while the cards are replaced; without it each change to
    // the data would throw the reader back to the top. The scroll bar limits the value to its
    // range when it is put back.
    const int scroll = scroll_->verticalScrollBar()->value();
    // takeAt hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both are deleted. This happens at once, not through deleteLater, and so must not
    // run inside a signal of one of the cards.
    while (QLayoutItem* item = cardsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const DataSet& dataSet = app_.data();
    const auto exams = dataSet.examsOfClass(classId_);
    if (exams.empty()) {
        QLabel* none = plainLabel(qs(l10n::tr("No exams for this class yet.")));
        none->setObjectName(QStringLiteral("noExams"));
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(32, 32, 32, 32);
        none->setForegroundRole(QPalette::PlaceholderText);
        cardsLayout_->addWidget(none);
    }
    const AppColors colors = appColorsOf(this);
    for (const Exam* exam : exams) {
        const ExamProgress progress = examProgress(dataSet, *exam);
        auto* card = new ClickableCard;
        card->setObjectName(QStringLiteral("examCard"));
        card->setProperty("examId", qs(exam->id));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(0);
        auto* top = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        QFont bold = font();
        bold.setWeight(QFont::ExtraBold);
        QLabel* name = startLabel(qs(exam->name), bold, card);
        texts->addWidget(name);
        const auto date = tryParseTime(exam->date);
        std::vector<std::string> subjects;
        for (const ExamSubject& s : exam->subjects) subjects.push_back(isolateUserText(s.name));
        // A date that can't be parsed is shown as it is stored. The subject names are isolated one
        // by one, so a right-to-left name doesn't pull the commas or its neighbours out of order.
        auto* line = new ElidedLabel(qs((date ? formatDate(*date) : isolateLtr(exam->date)) +
                                        std::string(kMiddleDot) + joinTexts(subjects, ", ")),
                                     1);
        texts->addWidget(line);
        top->addLayout(texts, 1);
        const std::string id = exam->id;
        QToolButton* edit = makeIconButton(school_icons::kEdit, qs(l10n::tr("Edit")));
        // Queued, like the other two connections of the card: the editor can change the exam and
        // so make refreshCards delete this button, which must not happen while its click is still
        // being delivered.
        connect(
            edit, &QToolButton::clicked, this, [this, id] { editExam(id); }, Qt::QueuedConnection);
        top->addWidget(edit);
        QPushButton* marks = makeOutlinedButton(qs(l10n::tr("Marks")));
        marks->setObjectName(QStringLiteral("examMarks"));
        connect(
            marks, &QPushButton::clicked, this, [this, id] { openMarks(id); }, Qt::QueuedConnection);
        top->addWidget(marks);
        column->addLayout(top);
        column->addSpacing(12);
        auto* bar = new QProgressBar;
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        // The maximum is at least 1 because Qt shows a range of 0 to 0 as a busy bar. With no
        // students the bar is 0 of 1, so empty; with 12 complete out of 30 it is two fifths full.
        bar->setRange(0, std::max(progress.students, 1));
        bar->setValue(progress.students == 0 ? 0 : progress.complete);
        column->addWidget(bar);
        column->addSpacing(8);
        auto* stats = new QWidget;
        auto* flow = new FlowLayout(stats, 18, 4);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->addWidget(plainLabel(qs(l10n::translate(
            "Marks entered: {n} of {total}", {{"n", progress.complete}, {"total", progress.students}}))));
        // Without an average the passed count is left out too, so such a card shows only how many
        // marks are entered.
        if (progress.average) {
            flow->addWidget(plainLabel(
                qs(l10n::trPercent("Class average {n}%", {{"n", formatFixed(*progress.average, 1)}}))));
            QLabel* passed = plainLabel(qs(l10n::translate(
                "Passed {n} of {total}", {{"n", progress.passed}, {"total", progress.complete}})));
            QFont semi = passed->font();
            semi.setWeight(QFont::DemiBold);
            passed->setFont(semi);
            QPalette palette = passed->palette();
            // Measured against the students with complete marks, not the whole class: 12 passed of
            // 12 complete is success even in a class of 30, and 11 of 12 is a warning.
            palette.setColor(QPalette::WindowText,
                             progress.passed == progress.complete ? colors.success : colors.warning);
            passed->setPalette(palette);
            flow->addWidget(passed);
        }
        column->addWidget(stats);
        connect(
            card, &ClickableCard::clicked, this, [this, id] { openMarks(id); }, Qt::QueuedConnection);
        cardsLayout_->addWidget(card);
    }
    scroll_->verticalScrollBar()->setValue(scroll);
}

// An id that belongs to no class leaves the choice and the cards as they are.
void ExamsScreen::chooseClass(const std::string& classId) {
    if (!app_.data().classes.contains(classId)) return;
    classId_ = classId;
    refresh();
}

void ExamsScreen::newExam() {
    if (!app_.data().classes.contains(classId_)) return;
    showExamEditor(this, app_, messenger_, classId_, nullptr);
}

void ExamsScreen::editExam(const std::string& examId) {
    // classId_ counts only for a new draft; a stored exam keeps its own class in the form. An exam
    // deleted since the click opens nothing.
    if (const Exam* exam = app_.data().exams.find(examId))
        showExamEditor(this, app_, messenger_, classId_, exam);
}

void ExamsScreen::openMarks(const std::string& examId) {
    if (const Exam* exam = app_.data().exams.find(examId)) showMarksDialog(this, app_, messenger_, *exam);
}

}  // namespace tessaro
