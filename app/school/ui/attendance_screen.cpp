/*
 * Shows one class on one day: a row of mark chips per student, the day's counts, and the controls
 * for class, day and marks. classId_ and date_ decide what is drawn; chooseClass and setDate
 * change them and call refresh. A chip click travels as markChosen to setMark, which stores the
 * mark and then draws the rows from the data again. Rows are made in steps: those that exist stand
 * for the first entries of studentIds_, and addRows appends more as the reader scrolls or tabs on.
 */
#include "app/school/ui/attendance_screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/data/text.h"
#include "app/school/attendance.h"
#include "app/school/ui/attendance_register.h"
#include "app/school/ui/mark_colors.h"
#include "app/shell/format.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/class_chip_row.h"
#include "app/shell/ui/date_picker_dialog.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/scrolling_page.h"
#include "app/shell/ui/section_card.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/attendance_operations.h"

namespace tessaro {

namespace {

// A dot of radius 6 in a mark's colour.
class CountDot : public QWidget {
  public:
    CountDot(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(12, 12); }
    // Lets countDotColor report the colour that is really painted.
    QColor color() const { return color_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(rect());
    }

  private:
    QColor color_;
};

// Compared with the width of the window: from 720 on the chips stand beside the name, at 719 they
// go below it.
constexpr int kWideRow = 720;

// Monday comes first, to match weekday() - 1 in refreshDayRow. The names are only marked for
// translation here and are translated when shown.
constexpr std::string_view kWeekdays[] = {l10n::noop("Mon"), l10n::noop("Tue"), l10n::noop("Wed"),
                                          l10n::noop("Thu"), l10n::noop("Fri"), l10n::noop("Sat"),
                                          l10n::noop("Sun")};

// Without the plain format a label guesses, and a text that looks like markup would be drawn as
// rich text.
QLabel* plainLabel(QWidget* parent = nullptr) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// ---- AttendanceRow

AttendanceRow::AttendanceRow(const Student& student, std::optional<Mark> mark, QWidget* parent)
    : QFrame(parent), studentId_(student.id) {
    makeCard(*this);
    setObjectName(QStringLiteral("attendanceRow"));
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(12, 8, 12, 8);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(6);
    roll_ = plainLabel(this);
    roll_->setText(qs(student.roll));
    roll_->setFixedWidth(34);
    roll_->setForegroundRole(QPalette::PlaceholderText);
    QFont bold = roll_->font();
    bold.setWeight(QFont::Bold);
    roll_->setFont(bold);
    name_ = new ElidedLabel(qs(student.name), 1, this);
    name_->setObjectName(QStringLiteral("studentName"));
    QFont semi = name_->font();
    semi.setWeight(QFont::DemiBold);
    name_->setFont(semi);
    grid_->addWidget(roll_, 0, 0);
    grid_->addWidget(name_, 0, 1, Qt::AlignVCenter);

    chipBox_ = new QWidget(this);
    auto* flow = new FlowLayout(chipBox_, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    const AppColors colors = appColorsOf(this);
    for (Mark m : kMarks) {
        // An empty mark equals no m, so a student who is not marked starts with no chip checked.
        auto* chip = new Chip(qs(l10n::tr(markLabel(m))), mark == m, chipBox_);
        chip->setProperty("mark", static_cast<int>(m));
        styleMarkChip(*chip, markColor(m, colors));
        flow->addWidget(chip);
        chips_[m] = chip;
        connect(chip, &QPushButton::clicked, this, [this, m, chip] {
            // The chip has already toggled: checked now means it was chosen, unchecked that it was cleared.
            emit markChosen(qs(studentId_), chip->isChecked() ? static_cast<int>(m) : -1);
        });
    }
    // setWide does nothing when the state is unchanged. Starting from false makes the call below
    // take effect, and that call is what first puts the chip box into the grid.
    wide_ = false;
    setWide(true);
}

void AttendanceRow::showStudent(const Student& student, std::optional<Mark> mark) {
    // Only what differs is set: an unchanged text would still lay the row out again.
    const QString roll = qs(student.roll);
    if (roll_->text() != roll) roll_->setText(roll);
    const QString name = qs(student.name);
    if (name_->text() != name) name_->setText(name);
    for (const auto& [m, chip] : chips_) {
        // setChecked does not emit clicked, so showing the data's marks never comes back as a
        // markChosen. This loop is also what unchecks the former chip after another one was
        // chosen.
        if (chip->isChecked() != (mark == m)) chip->setChecked(mark == m);
    }
}

void AttendanceRow::setWide(bool wide) {
    if (wide == wide_) return;
    wide_ = wide;
    // The box has to leave its old cell before it is added in another place.
    grid_->removeWidget(chipBox_);
    if (wide) {
        grid_->setColumnMinimumWidth(1, 260);
        grid_->setColumnStretch(1, 0);
        // The empty column 2 takes the spare width and pushes the chips to the far end of the row.
        grid_->setColumnStretch(2, 1);
        grid_->addWidget(chipBox_, 0, 3);
        chipBox_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    } else {
        grid_->setColumnMinimumWidth(1, 0);
        grid_->setColumnStretch(1, 1);
        grid_->setColumnStretch(2, 0);
        // On the second line the chips span all four columns, so they can use the width under the
        // roll and the name too.
        grid_->addWidget(chipBox_, 1, 0, 1, 4);
    }
}

// ---- AttendanceScreen

AttendanceScreen::AttendanceScreen(AppState& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      date_(app.now().startOfDay()),
      subscription_(app, {Change::attendance, Change::classes, Change::students, Change::settings},
                    [this](const Changes&) { refresh(); }) {
    setObjectName(QStringLiteral("attendanceScreen"));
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
    auto* page = scrolling.page;
    auto* column = scrolling.column;

    classChips_ = new ClassChipRow(6, page);
    connect(classChips_, &ClassChipRow::chosen, this, &AttendanceScreen::chooseClass);
    column->addWidget(classChips_);
    column->addSpacing(12);

    auto* dayRow = new QWidget;
    auto* dayFlow = new FlowLayout(dayRow, 8, 8);
    dayFlow->setContentsMargins(0, 0, 0, 0);
    // A glyph does not turn round with the layout: the arrows are chosen for the reading direction.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    previous_ = makeIconButton(rightToLeft ? Icon::ArrowForward : Icon::ArrowBack,
                               qs(l10n::tr("Previous day")), dayRow);
    previous_->setObjectName(QStringLiteral("previousDay"));
    connect(previous_, &QToolButton::clicked, this, &AttendanceScreen::previousDay);
    dateButton_ = makeOutlinedButton(QString(), dayRow);
    dateButton_->setObjectName(QStringLiteral("attendanceDate"));
    connect(dateButton_, &QPushButton::clicked, this, &AttendanceScreen::pickDay);
    next_ =
        makeIconButton(rightToLeft ? Icon::ArrowBack : Icon::ArrowForward, qs(l10n::tr("Next day")), dayRow);
    next_->setObjectName(QStringLiteral("nextDay"));
    connect(next_, &QToolButton::clicked, this, &AttendanceScreen::nextDay);
    today_ = makeTextButton(qs(l10n::tr("Today")), dayRow);
    today_->setObjectName(QStringLiteral("today"));
    // Goes through setDate like the arrows, so that the year is loaded if another one was on show.
    connect(today_, &QPushButton::clicked, this, [this] { setDate(app_.now().startOfDay()); });
    QPushButton* reg = makeOutlinedButton(qs(l10n::tr("Monthly register")), dayRow);
    reg->setObjectName(QStringLiteral("monthlyRegister"));
    reg->setIcon(glyphIcon(Icon::FactCheck, palette().color(QPalette::ButtonText), 18));
    connect(reg, &QPushButton::clicked, this, &AttendanceScreen::openRegister);
    for (QWidget* w :
         {static_cast<QWidget*>(previous_), static_cast<QWidget*>(dateButton_), static_cast<QWidget*>(next_),
          static_cast<QWidget*>(today_), static_cast<QWidget*>(reg)}) {
        dayFlow->addWidget(w);
    }
    dayFlow->setLineAlignment(Qt::AlignHCenter);
    column->addWidget(dayRow);
    column->addSpacing(14);

    auto* countsCard = new QFrame;
    makeCard(*countsCard);
    auto* countsFlow = new FlowLayout(countsCard, 18, 10);
    countsFlow->setContentsMargins(14, 14, 14, 14);
    // Each mark's count behind a dot in the mark's colour, as its chips have it.
    const AppColors colors = appColorsOf(this);
    for (Mark m : kMarks) {
        auto* item = new QWidget(countsCard);
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* dot = new CountDot(markColor(m, colors), item);
        row->addWidget(dot, 0, Qt::AlignVCenter);
        QLabel* text = plainLabel(item);
        QFont font = text->font();
        font.setWeight(QFont::DemiBold);
        text->setFont(font);
        row->addWidget(text);
        // refreshRows writes the texts later, and countsText and countDotColor read from the same
        // entries.
        counts_[m] = {dot, text};
        countsFlow->addWidget(item);
    }
    notMarked_ = plainLabel(countsCard);
    notMarked_->setForegroundRole(QPalette::PlaceholderText);
    markRest_ = makeFilledButton(QString(), countsCard);
    markRest_->setObjectName(QStringLiteral("markRest"));
    markRest_->setIcon(glyphIcon(Icon::CheckCircle, Qt::white, 18));
    connect(markRest_, &QPushButton::clicked, this, &AttendanceScreen::markRest);
    // The button's room stays when it goes, so that the rows under the card do not jump up.
    QSizePolicy keep = markRest_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    markRest_->setSizePolicy(keep);
    countsFlow->addWidget(notMarked_);
    countsFlow->addWidget(markRest_);
    column->addWidget(countsCard);
    column->addSpacing(12);

    rowsBox_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(rowsBox_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(6);
    column->addWidget(rowsBox_);
    noStudents_ = plainLabel();
    noStudents_->setAlignment(Qt::AlignCenter);
    noStudents_->setContentsMargins(24, 24, 24, 24);
    noStudents_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(noStudents_);
    column->addStretch(1);
    pages_->addWidget(scroll_);
    // A range is also given while the rows are still laid out with the sizes they had before they were
    // styled: it is looked at once the layout has settled, or the page would make rows nobody scrolled to.
    sightCheck_ = new QTimer(this);
    // Each further range change restarts the timer, so a burst of them ends in a single check once
    // the event loop is reached.
    sightCheck_->setSingleShot(true);
    sightCheck_->setInterval(0);
    connect(sightCheck_, &QTimer::timeout, this, &AttendanceScreen::addRowsInSight);
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, sightCheck_,
            qOverload<>(&QTimer::start));
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &AttendanceScreen::addRowsInSight);
    // Has to come last, because it fills widgets made throughout the constructor.
    refresh();
}

// Rows are appended in the order of studentIds_ and deleted only all together, so row i belongs to
// studentIds_[i]. The callers rely on this, and on the size being the number of rows made so far.
std::vector<AttendanceRow*> AttendanceScreen::rows() const {
    const auto found = rowsBox_->findChildren<AttendanceRow*>(QString(), Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

void AttendanceScreen::refresh() {
    const auto classes = app_.data().classesSorted();
    // Without classes only the message is switched in. The old rows stay behind it, and
    // addRowsInSight adds none while this page is in front.
    if (classes.empty()) {
        noClasses_->setText(qs(l10n::tr("Add your classes under School first, then add students.")));
        pages_->setCurrentWidget(noClasses_);
        return;
    }
    pages_->setCurrentWidget(scroll_);
    // Covers a chosen class that was deleted. It must come before the three steps below, which all
    // draw for classId_.
    if (!app_.data().classes.contains(classId_)) classId_ = classes.front()->id;
    rebuildClassChips();
    refreshDayRow();
    refreshRows();
}

void AttendanceScreen::rebuildClassChips() {
    std::vector<ClassChipRow::Choice> choices;
    for (const ClassGroup* group : app_.data().classesSorted())
        choices.push_back({group->id, qs(classLabel(*group))});
    classChips_->setChoices(choices, classId_);
}

QString AttendanceScreen::countsText() const {
    QStringList parts;
    for (Mark m : kMarks) parts << counts_.at(m).text->text();
    return parts.join(QStringLiteral("   "));
}

QColor AttendanceScreen::countDotColor(Mark mark) const {
    // The cast holds because the constructor puts a CountDot into every entry of counts_.
    return static_cast<const CountDot*>(counts_.at(mark).dot)->color();
}

void AttendanceScreen::refreshDayRow() {
    const LocalTime now = app_.now();
    // weekday() counts from 1, so a Wednesday is 3 and takes index 2.
    dateButton_->setText(
        qs(l10n::tr(kWeekdays[static_cast<std::size_t>(date_.weekday() - 1)]) + ", " + formatDate(date_)));
    next_->setEnabled(canStepToNextDay(date_, now));
    today_->setVisible(isOtherDay(date_, now));
}

void AttendanceScreen::refreshRows() {
    const DataSet& dataSet = app_.data();
    const std::string day = dayKey(date_);
    const AttendanceTally tally = attendanceTally(dataSet, classId_, day);
    for (Mark m : kMarks)
        counts_.at(m).text->setText(qs(l10n::tr(markLabel(m)) + ": " + std::to_string(tally.counts.at(m))));
    notMarked_->setText(qs(l10n::tr("Not marked: {n}", {{"n", tally.notMarked}})));
    const auto label = markRestLabel(tally);
    // No label means there is nothing to offer, and the button is hidden while its room stays.
    markRest_->setVisible(label.has_value());
    if (label) markRest_->setText(qs(l10n::tr(*label)));

    const auto students = dataSet.studentsOfClass(classId_);
    std::vector<std::string> ids;
    ids.reserve(students.size());
    for (const Student* s : students) ids.push_back(s->id);
    // The same students in the same order (a mark, another day, a student's details): the rows stay and show
    // what changed, so that a mark does not build the class's rows again. Rows still to come are made with
    // what the data says when they are.
    const std::vector<AttendanceRow*> shown = rows();
    if (ids == studentIds_) {
        // Fewer rows than students may exist yet, so the loop runs over the rows. ids is still
        // whole here; only the other branch moves it away.
        for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->showStudent(*students[i], markOf(ids[i]));
    } else {
        // Read before the rows go, because the shrinking page can pull the scroll bar back.
        const int scroll = scroll_->verticalScrollBar()->value();
        // Another student in the class: as many rows as the reader had come to are made again at once.
        const std::size_t made = rowsClassId_ == classId_ ? std::max(kRowsAtOnce, shown.size()) : kRowsAtOnce;
        // Deleted at once and not later: addRows counts the children of rowsBox_ to find where to
        // go on, and would take rows waiting for deletion for new ones.
        for (AttendanceRow* row : shown) delete row;
        studentIds_ = std::move(ids);
        // classId_ has already changed when another class is chosen. This remembers whose rows are
        // on show, so the next refresh can tell a new class from a changed list of students.
        rowsClassId_ = classId_;
        addRows(made);
        scroll_->verticalScrollBar()->setValue(scroll);
    }
    noStudents_->setText(qs(l10n::tr("No students in this class yet.")));
    noStudents_->setVisible(students.empty());
}

// Gives nothing in two cases: the class has no record for that day, or the record has no entry for
// this student.
std::optional<Mark> AttendanceScreen::markOf(const std::string& studentId) const {
    const AttendanceDay* record = app_.data().attendance.find(attendanceKey(classId_, dayKey(date_)));
    if (record == nullptr) return std::nullopt;
    const auto found = record->marks.find(studentId);
    return found != record->marks.end() ? std::optional<Mark>(found->second) : std::nullopt;
}

// Appends up to count rows after those already made. With 30 students, 20 rows and a count of 15,
// end is 30 and ten rows are added.
void AttendanceScreen::addRows(std::size_t count) {
    const std::vector<AttendanceRow*> shown = rows();
    std::size_t made = shown.size();
    const std::size_t end = std::min(studentIds_.size(), made + count);
    // The chips go on from the last row's in the tab order, whatever was made in the window meanwhile.
    QWidget* previous = shown.empty() ? nullptr : shown.back()->chip(kMarks.back());
    // resizeEvent reaches only the rows that exist at the time, so a new row has to ask for the
    // width itself.
    const bool wide = window()->width() >= kWideRow;
    for (; made < end; ++made) {
        const Student* s = app_.data().students.find(studentIds_[made]);
        // Stops instead of skipping: a gap would shift the later rows against studentIds_.
        if (s == nullptr) break;
        auto* row = new AttendanceRow(*s, markOf(s->id), rowsBox_);
        row->setWide(wide);
        // The signal comes from a chip inside the row, and storing a mark can lead to a refresh
        // that deletes the rows. Queued, the slot runs after the chip's click handling has
        // returned. A negative number stands for a cleared mark.
        connect(
            row, &AttendanceRow::markChosen, this,
            [this](const QString& id, int m) {
                setMark(id.toStdString(), m < 0 ? std::nullopt : std::optional<Mark>(static_cast<Mark>(m)));
            },
            Qt::QueuedConnection);
        rowsLayout_->addWidget(row);
        // A child added to a parent that is already visible stays hidden until it is shown. Before
        // that, the parent shows its children along with itself.
        if (rowsBox_->isVisible()) row->show();
        for (Mark m : kMarks) {
            if (previous != nullptr) QWidget::setTabOrder(previous, row->chip(m));
            previous = row->chip(m);
        }
    }
}

// Tab from the last row made would leave the list although more students follow. So the next rows
// are added first, and the base class then finds their chips in the tab order. Going backwards
// needs none of this, as the earlier rows exist.
bool AttendanceScreen::focusNextPrevChild(bool next) {
    const std::vector<AttendanceRow*> shown = rows();
    if (next && !shown.empty() && shown.size() < studentIds_.size() &&
        shown.back()->isAncestorOf(QApplication::focusWidget()))
        addRows(kRowsPerStep);
    return QWidget::focusNextPrevChild(next);
}

// Adding rows changes the scroll range, which starts sightCheck_ and leads back here, so steps
// follow until enough rows lie below or all are made.
void AttendanceScreen::addRowsInSight() {
    if (rows().size() >= studentIds_.size() || pages_->currentWidget() != scroll_) return;
    const QScrollBar* bar = scroll_->verticalScrollBar();
    // Half a page of rows still below the reader is warning enough.
    if (bar->maximum() - bar->value() < scroll_->viewport()->height() / 2) addRows(kRowsPerStep);
}

void AttendanceScreen::finishRows() {
    // More than are still to come, but addRows stops at the last student.
    addRows(studentIds_.size());
}

void AttendanceScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window's width decides, not the section's: the rail beside it takes some of the window.
    const bool wide = window()->width() >= kWideRow;
    for (AttendanceRow* row : rows()) row->setWide(wide);
}

void AttendanceScreen::chooseClass(const std::string& classId) {
    // An id the data does not have leaves the choice alone. Without this test refresh would jump
    // to the first class.
    if (!app_.data().classes.contains(classId)) return;
    classId_ = classId;
    refresh();
}

void AttendanceScreen::setDate(const LocalTime& date) {
    // The year is loaded before date_ changes. If that does not succeed, the screen stays on the
    // day it was showing, and its marks are not replaced by an empty day.
    const bool loaded = runAction(this, [&] { ensureAttendanceYear(app_, date.year); });
    if (!loaded) return;
    // The time of day is dropped, whichever control the date came from.
    date_ = date.startOfDay();
    refresh();
}

void AttendanceScreen::previousDay() {
    setDate(attendanceDayStep(date_, -1));
}

void AttendanceScreen::nextDay() {
    // The button was enabled or disabled at the last refresh, so the limit is tested again with
    // the present time.
    if (canStepToNextDay(date_, app_.now())) setDate(attendanceDayStep(date_, 1));
}

void AttendanceScreen::pickDay() {
    const DateRange range = attendanceDateRange(date_, app_.now());
    // Nothing picked means no change of day and no loading.
    if (const auto picked = pickDate(this, range.first, range.initial, range.last)) setDate(*picked);
}

void AttendanceScreen::markRest() {
    // This button toggles no chip by itself, so a refused action leaves nothing to put back,
    // unlike in setMark.
    runAction(this, [&] { markRestPresent(app_, classId_, date_); });
}

void AttendanceScreen::setMark(const std::string& studentId, std::optional<Mark> mark) {
    const Student* student = app_.data().students.find(studentId);
    // The click arrives through the event queue, and the student may have been removed in the
    // meantime.
    if (student == nullptr) return;
    runAction(this, [&] { setAttendanceMark(app_, classId_, date_, *student, mark); });
    // A refused or failed mark leaves the chips as the data says.
    refreshRows();
}

void AttendanceScreen::openRegister() {
    showAttendanceRegister(this, app_, classId_, date_);
}

}  // namespace tessaro
