/*
 * Builds the scrolling students page and keeps it in step with the app state. A change of state
 * runs refresh(), which redoes the class chips, the count and the rows; a new search text or
 * filter is written to filter_ and redoes the rows alone. Clicks, keys and menu entries are turned
 * from a row into a student id, and the row actions look the student up again by that id. Steps
 * that run after a dialog first check through a QPointer that the screen still exists.
 */
#include "app/students/ui/students_screen.h"
#include "app/shell/ui/scrolling_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/data/text.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/class_chip_row.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/page_list_view.h"
#include "app/shell/ui/row_menu.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/students_operations.h"
#include "app/students/ui/add_fees_form.h"
#include "app/students/ui/charge_monthly_form.h"
#include "app/students/ui/collect_fee_form.h"
#include "app/students/ui/fee_reminder.h"
#include "app/students/ui/fee_statement_document.h"
#include "app/students/ui/student_editor_form.h"
#include "app/students/ui/student_list_model.h"
#include "app/students/ui/student_profile.h"
#include "app/students/ui/student_row_delegate.h"

namespace tessaro {

// The subscription's callback reads nearly every other member. It is declared last in the class,
// so it is built after them and destroyed before them.
StudentsScreen::StudentsScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      subscription_(app,
                    {Change::students, Change::classes, Change::charges, Change::entries, Change::settings},
                    [this] { refresh(); }) {
    // The page scrolls as a whole: the search and the chips go up with the rows.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const ScrollingPage scrolling = makeScrollingPage(10, this);
    scroll_ = scrolling.area;
    scroll_->setObjectName(QStringLiteral("studentsPage"));
    outer->addWidget(scroll_);
    auto* page = scrolling.page;
    auto* column = scrolling.column;

    classChips_ = new ClassChipRow(8, page);
    search_ = classChips_->addSearch(qs(l10n::tr("Search students")));
    search_->setObjectName(QStringLiteral("studentSearch"));
    // Only the rows depend on the search text; the chips and their counts do not, so a keystroke
    // leaves them alone.
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        filter_.search = text.toStdString();
        refreshRows();
    });
    QPushButton* add = makeFilledButton(qs(l10n::tr("Add")), this);
    // Kept as a member because rebuildClassChips() puts the button into the tab order each time.
    add_ = add;
    add->setObjectName(QStringLiteral("addStudent"));
    add->setIcon(glyphIcon(Icon::PersonAdd, currentTheme(this).scheme.onPrimary, 20));
    connect(add, &QPushButton::clicked, this, &StudentsScreen::addStudent);
    classChips_->addBesideSearch(add);
    // An empty id comes from the "All classes" choice and means no class filter.
    connect(classChips_, &ClassChipRow::chosen, this, [this](const std::string& classId) {
        filter_.classId = classId;
        refreshRows();
    });
    leftChip_ = new Chip(qs(l10n::tr("Left school")), false);
    connect(leftChip_, &QPushButton::toggled, this, [this](bool on) {
        filter_.showLeft = on;
        refreshRows();
    });
    classChips_->addAfterChips(leftChip_);
    column->addWidget(classChips_);

    countLine_ = new QLabel(this);
    countLine_->setTextFormat(Qt::PlainText);
    countLine_->setObjectName(QStringLiteral("studentCount"));
    countLine_->setForegroundRole(QPalette::PlaceholderText);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countLine_);
    countRow->addStretch(1);
    column->addLayout(countRow);

    model_ = new StudentListModel(this);
    list_ = new PageListView(page);
    list_->setObjectName(QStringLiteral("studentList"));
    auto* delegate = new StudentRowDelegate(list_);
    list_->setItemDelegate(delegate);
    // setModel() gives the view its selection model, so the connection below has to come after it.
    // Setting another model later would bring a new selection model without that connection.
    list_->setModel(model_);
    // The list does not scroll itself: the page follows the row the keyboard moves to.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { showRow(index); });
    connect(delegate, &StudentRowDelegate::moreClicked, this,
            [this](const QModelIndex& index, const QPoint& at) {
                // A row number holds only until the next setStudents(), so the menu is given the
                // student's id instead.
                showRowMenu(model_->studentIdAt(index.row()), at);
            });
    connect(delegate, &StudentRowDelegate::rowClicked, this,
            [this](const QModelIndex& index) { openStudent(model_->studentIdAt(index.row())); });
    connect(list_, &QListView::activated, this,
            [this](const QModelIndex& index) { openStudent(model_->studentIdAt(index.row())); });
    // The row menu also opens by the context-menu key or a right click.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A point on no row, such as one below the last, falls back to the current row; with no
        // current row either, no menu opens. The point is in the viewport's coordinates, hence the
        // viewport's mapToGlobal().
        const QModelIndex index = list_->indexAt(at).isValid() ? list_->indexAt(at) : list_->currentIndex();
        if (index.isValid())
            showRowMenu(model_->studentIdAt(index.row()), list_->viewport()->mapToGlobal(at));
    });
    emptyText_ = new QLabel(page);
    emptyText_->setObjectName(QStringLiteral("studentsEmpty"));
    emptyText_->setTextFormat(Qt::PlainText);
    emptyText_->setWordWrap(true);
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyText_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(list_);
    column->addWidget(emptyText_);
    column->addStretch(1);

    // The first fill comes last, because it uses the search field, the chips, both buttons, the
    // list and the labels made above.
    refresh();
}

// The chips go before the rows, since rebuilding them may clear filter_.classId, which
// refreshRows() then reads. The count takes no filter, so searching does not alter it.
void StudentsScreen::refresh() {
    rebuildClassChips();
    countLine_->setText(
        qs(l10n::tr("Students: {n}", {{"n", static_cast<std::int64_t>(activeStudentCount(app_.data()))}})));
    refreshRows();
}

void StudentsScreen::rebuildClassChips() {
    const auto classes = app_.data().classesSorted();
    // A class filter whose class is gone shows all classes again.
    const bool known =
        filter_.classId.empty() || std::any_of(classes.begin(), classes.end(),
                                               [&](const ClassGroup* g) { return g->id == filter_.classId; });
    if (!known) filter_.classId.clear();
    // The empty id of the first choice equals an empty filter_.classId, so this choice is the
    // selected one when no class is filtered.
    std::vector<ClassChipRow::Choice> choices{{"", qs(l10n::tr("All classes"))}};
    for (const ClassGroup* group : classes) {
        const auto active = static_cast<std::int64_t>(app_.data().studentsOfClass(group->id).size());
        // Only the class label is isolated, so that a right-to-left name does not reorder the dot
        // and the number after it. A class with 24 students ends in "24".
        choices.push_back({group->id, qs(isolateUserText(classLabel(*group)) + std::string(kMiddleDot) +
                                         std::to_string(active))});
    }
    classChips_->setChoices(choices, filter_.classId);
    // Tab follows the screen as it reads: the search, the class chips, "Add", "Left school", then the list.
    QWidget* previous = search_->lineEdit();
    // The chips are asked for after setChoices(), so the chain is made of the present buttons.
    // Each one is placed right after the previous, which leaves the last chip in front of "Add".
    for (QAbstractButton* chip : classChips_->chips()) {
        setTabOrder(previous, chip);
        previous = chip;
    }
    setTabOrder(previous, add_);
    setTabOrder(add_, leftChip_);
    setTabOrder(leftChip_, list_);
}

// One result feeds both the model and the visibility, so either the list or the empty text is
// shown. A search that matches nobody gives no rows: the list hides and the text takes its place.
void StudentsScreen::refreshRows() {
    const auto rows = visibleStudents(app_.data(), filter_);
    model_->setStudents(app_.data(), rows);
    emptyText_->setText(qs(l10n::tr(studentsEmptyText(app_.data()))));
    list_->setVisible(!rows.empty());
    emptyText_->setVisible(rows.empty());
}

void StudentsScreen::showRow(const QModelIndex& index) {
    if (!index.isValid()) return;
    // The first row brings back the search and the chips above it.
    if (index.row() == 0) {
        scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->minimum());
        return;
    }
    // visualRect() is in the viewport's coordinates while ensureVisible() expects those of the
    // scrolled page, so the centre is mapped up to the page widget.
    const QRect row = list_->visualRect(index);
    const QPoint centre = list_->viewport()->mapTo(scroll_->widget(), row.center());
    // The vertical margin makes the whole row visible, not just its centre: a row 76 high gets 76
    // / 2 + 1 = 39 pixels above and below.
    scroll_->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 1);
}

void StudentsScreen::showRowMenu(const std::string& studentId, const QPoint& globalPos) {
    const Student* student = app_.data().students.find(studentId);
    if (student == nullptr) return;
    QMenu menu(this);
    for (const StudentRowMenuItem& item : studentRowMenuItems(*student)) {
        QAction* action = menu.addAction(qs(l10n::tr(item.label)));
        // The action travels through the menu as an int and is cast back once an entry is chosen.
        action->setData(static_cast<int>(item.action));
    }
    const QAction* chosen = execRowMenu(menu, this, globalPos);
    // Null means the menu was closed without a choice. The action belongs to the local menu, so
    // its data is read before this method returns.
    if (chosen != nullptr) runRowAction(static_cast<StudentRowAction>(chosen->data().toInt()), studentId);
}

// The student is looked up afresh, as the data may have changed while the menu was open; an id no
// longer found does nothing.
void StudentsScreen::runRowAction(StudentRowAction action, const std::string& studentId) {
    const Student* student = app_.data().students.find(studentId);
    if (student == nullptr) return;
    const QPointer<StudentsScreen> guard(this);
    switch (action) {
        case StudentRowAction::pay:
            showCollectFee(this, app_, messenger_, studentId);
            break;
        case StudentRowAction::fees:
            showAddFees(this, app_, studentId);
            break;
        case StudentRowAction::remind:
            copyFeeReminder(this, app_, *student);
            break;
        case StudentRowAction::edit:
            showStudentEditor(this, app_, student);
            break;
        case StudentRowAction::remove:
            deleteStudent(studentId);
            break;
    }
    // The rows are read again even if the dialog was cancelled, but only if the screen outlived
    // it.
    if (guard != nullptr) refreshRows();
}

// The id must belong to a present student, for the result of find() is used unchecked;
// runRowAction() tests it just before the call.
void StudentsScreen::deleteStudent(const std::string& studentId) {
    const QPointer<StudentsScreen> guard(this);
    const std::string name = app_.data().students.find(studentId)->name;
    const bool yes =
        confirm(this, qs(l10n::tr("Delete {name}?", {{"name", name}})),
                qs(l10n::tr("Only students added by mistake can be deleted.")), qs(l10n::tr("Delete")), true);
    // The guard is tested before isVisible(), which needs a living screen. The namespace is
    // spelled out below because this method's own name hides the free function.
    if (yes && guard != nullptr && isVisible())
        runAction(this, [&] { tessaro::deleteStudent(app_, studentId); });
}

void StudentsScreen::openStudent(const std::string& studentId) {
    showStudentProfile(this, app_, messenger_, studentId);
}

void StudentsScreen::addStudent() {
    const QPointer<StudentsScreen> guard(this);
    // A null student asks for a new one, and the filtered class is handed along; it is empty under
    // "All classes".
    showStudentEditor(this, app_, nullptr, filter_.classId);
    if (guard != nullptr) refreshRows();
}

void StudentsScreen::chargeMonthlyFees() {
    showChargeMonthlyFees(this, app_);
}

}  // namespace tessaro
