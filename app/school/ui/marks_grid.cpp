/*
 * Lets marks be typed into a grid of students by subjects and saves them along the way. cellEdited
 * notes the cell in typed_ and starts the timer; at a pause, or when the cell is left, takeCell
 * parses the text and sets the mark in memory, and flush writes the exams. before_ holds the mark
 * from before an edit and invalid_ the cells whose text is no mark. Changes in the app state come
 * back through rebuild, which remakes the cells only for a new signature and otherwise just
 * refreshes the figures. showMarksDialog flushes before it closes or opens a report card.
 */
#include "app/school/ui/marks_grid.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "app/school/exams.h"
#include "app/school/results.h"
#include "app/school/ui/report_card_preview.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/record_labels.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fitted_label.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/exam_operations.h"

namespace tessaro {

namespace {

// A cell's text is taken as its mark, and written, this long after the last keystroke.
constexpr int kWriteDelayMs = 400;
// Windows narrower than this get narrower student and subject columns; see rebuild.
constexpr int kNarrowWindow = 600;
const QString kDash = QStringLiteral("\u2013");

// The key under which a cell is kept in typed_, before_ and invalid_. problemText recognises a
// subject by the key's ending, so the two have to change together.
std::string cellKey(const std::string& studentId, const std::string& subject) {
    return studentId + "|" + subject;
}

QLabel* fixedLabel(const QString& text, int width, int weight) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(width);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
    return label;
}

// The start of the layout whichever way the label's own text reads, so that a Latin name lines up under a
// right-to-left heading.
Qt::Alignment startAlignment(const QWidget* label) {
    // isRightToLeft has already picked the side, and AlignAbsolute keeps Qt from mirroring it a
    // second time.
    return Qt::AlignAbsolute | Qt::AlignVCenter | (label->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
}

// Sets a property the window's sheet styles by, and has the widget styled again only when it changed.
void setStyleProperty(QWidget& widget, const char* name, const QString& value) {
    if (widget.property(name).toString() == value) return;
    widget.setProperty(name, value);
    // Qt does not apply a sheet's property selectors again when a property changes; taking the
    // style off and putting it back makes it do so.
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
    widget.update();
}

// Scrolls the grid sideways only, and asks for its whole height: the dialog grows with the rows up to the
// room the window gives it and scrolls the rest itself, rather than the grid stopping at a height of its own.
class SidewaysScrollArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const QWidget* content = widget();
        if (content == nullptr) return QScrollArea::sizeHint();
        // Room for the horizontal bar is added, so that it does not cover the last row when it
        // appears.
        return content->sizeHint() + QSize(0, horizontalScrollBar()->sizeHint().height());
    }
    QSize minimumSizeHint() const override {
        const QWidget* content = widget();
        if (content == nullptr) return QScrollArea::minimumSizeHint();
        // The width may shrink to a scroll area's usual minimum, since the rest is reached by
        // scrolling sideways. The height may not, because the vertical bar is switched off and cut
        // rows could not be reached.
        return {QScrollArea::minimumSizeHint().width(), sizeHint().height()};
    }
};

// The widths of the figure columns: total, %, grade and position.
constexpr int kFigureWidths[] = {80, 60, 56, 64};
// Font weights in the order of the widths. Both arrays are read with the same index as fonts_ and
// texts_, so all four need the same length.
constexpr int kFigureWeights[] = {800, 400, 800, 700};

}  // namespace

// A row's total, percentage, grade and position drawn in their four columns by one widget: four labels a row
// were a third of the widgets a large class's grid was made of. The grade is drawn in success when passed and
// danger otherwise.
class MarksRowFigures : public QWidget {
  public:
    explicit MarksRowFigures(QWidget* parent = nullptr) : QWidget(parent) {
        int width = 0;
        for (int w : kFigureWidths) width += w;
        // 80 + 60 + 56 + 64 makes 260, the width of the four headings together. With no spacing
        // between the grid's columns, the drawn figures fall under their headings.
        setFixedWidth(width);
        for (std::size_t i = 0; i < std::size(fonts_); ++i) {
            fonts_[i] = font();
            fonts_[i].setWeight(static_cast<QFont::Weight>(kFigureWeights[i]));
        }
        texts_.fill(kDash);
    }
    void setFigures(const std::array<QString, 4>& texts, std::optional<bool> passed) {
        // refreshFigures calls this for every row whenever any mark is taken; rows that come out
        // the same are not painted again.
        if (texts == texts_ && passed == passed_) return;
        texts_ = texts;
        passed_ = passed;
        update();
    }
    const std::array<QString, 4>& texts() const { return texts_; }
    // The colour the grade is drawn in.
    QColor gradeColor() const {
        // No verdict means the grade is still a dash, which gets the ordinary text colour.
        if (!passed_) return palette().color(QPalette::WindowText);
        const AppColors colors = appColorsOf(this);
        return *passed_ ? colors.success : colors.danger;
    }
    QSize sizeHint() const override {
        int height = 0;
        for (const QFont& f : fonts_) height = std::max(height, QFontMetrics(f).height());
        return {minimumWidth(), height};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Counted from the left, the columns start at 0, 80, 140 and 196. In a right-to-left
        // window visualRect mirrors them inside the 260, so the total starts at 260 - 80 = 180.
        int x = 0;
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const QRect column(x, 0, kFigureWidths[i], height());
            x += kFigureWidths[i];
            painter.setFont(fonts_[i]);
            painter.setPen(i == 2 ? gradeColor() : palette().color(QPalette::WindowText));
            // The columns run the way the grid's do: from the right in a right-to-left window.
            painter.drawText(QStyle::visualRect(layoutDirection(), rect(), column), Qt::AlignCenter,
                             texts_[i]);
        }
    }

  private:
    std::array<QFont, 4> fonts_;
    std::array<QString, 4> texts_;
    std::optional<bool> passed_;
};

MarksGrid::MarksGrid(AppState& app, const std::string& examId, QWidget* parent)
    : QWidget(parent),
      app_(app),
      examId_(examId),
      writeTimer_(new QTimer(this)),
      subscription_(app, {Change::exams, Change::students, Change::settings},
                    [this](const Changes&) { rebuild(); }) {
    setObjectName(QStringLiteral("marksGrid"));
    writeTimer_->setSingleShot(true);
    writeTimer_->setInterval(kWriteDelayMs);
    connect(writeTimer_, &QTimer::timeout, this, &MarksGrid::flush);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    note_ = new QLabel(this);
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    column->addWidget(note_);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("marksProblem"));
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    problem_->hide();
    column->addWidget(problem_);
    empty_ = new QLabel(this);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(24, 24, 24, 24);
    column->addWidget(empty_);
    scroll_ = new SidewaysScrollArea(this);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // The grid sits on the dialog's card, not on a box of the window's colour.
    scroll_->viewport()->setAutoFillBackground(false);
    gridBox_ = new QWidget;
    scroll_->setWidget(gridBox_);
    gridBox_->setAutoFillBackground(false);  // setWidget turned it on
    column->addWidget(scroll_, 1);
    // Set before the first rebuild, which reads wide_ for its column widths.
    if (const QWidget* window = parent != nullptr ? parent->window() : nullptr)
        wide_ = window->width() >= kNarrowWindow;
    rebuild();
}

void MarksGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The columns follow the window's width as it changes, not only as it was when the grid opened.
    const bool wide = window()->width() >= kNarrowWindow;
    // Only crossing the limit matters: going from 900 to 700 changes nothing, while going from 620
    // to 590 makes the grid again.
    if (wide == wide_) return;
    wide_ = wide;
    // The empty signature is the sign that the cells must be remade. If another rebuild comes
    // before the timer does, it fills the signature and the timer finds nothing left to do.
    signature_.clear();
    // Not inside the resize: the rebuild replaces the grid's widgets.
    QTimer::singleShot(0, this, [this] {
        if (signature_.empty()) rebuild();
    });
}

QColor MarksGrid::gradeColor(const std::string& studentId) const {
    const auto row = rows_.find(studentId);
    // A student without a row gives an invalid QColor.
    if (row == rows_.end()) return {};
    return row->second.figures->gradeColor();
}

MarksGrid::~MarksGrid() {
    // Closing the grid takes and writes what is still waiting; a failure stays owed by the app state.
    try {
        // The cells are still there to be read, since child widgets are deleted only later, in
        // QWidget's destructor. Nothing may be thrown out of a destructor, hence the catch around
        // each of the two steps; the write is tried even if this one fails.
        takeTypedCells();
    } catch (...) {
    }
    if (dirty_) {
        try {
            saveExams(app_);
        } catch (...) {
        }
    }
}

void MarksGrid::flush() {
    // A pending timeout is dropped because its work is done now. takeCell may start the timer
    // again just below; that later run finds dirty_ cleared and stops early, unless something new
    // was typed.
    writeTimer_->stop();
    takeTypedCells();
    if (!dirty_) return;
    // Cleared before the write, so that a mark set while saveExams runs counts as new. It also
    // stays cleared when the write fails, as the app state then owes it.
    dirty_ = false;
    bool failed = false;
    try {
        saveExams(app_);
    } catch (...) {
        failed = true;
        // One message for a run of failed writes, not one per pause in typing.
        if (!failureShown_) reportActionFailure(QPointer<QWidget>(this), std::current_exception());
    }
    // A write that succeeds resets this, so the next failure after it is reported again.
    failureShown_ = failed;
}

// Gives null when the grid has no row for the student or no cell for the subject.
QLineEdit* MarksGrid::cell(const std::string& studentId, const std::string& subject) const {
    const auto row = rows_.find(studentId);
    if (row == rows_.end()) return nullptr;
    const auto found = row->second.cells.find(subject);
    return found == row->second.cells.end() ? nullptr : found->second;
}

bool MarksGrid::isInvalid(const std::string& studentId, const std::string& subject) const {
    return invalid_.contains(cellKey(studentId, subject));
}

// The texts of total, percentage, grade and position, in that order, or an empty list for a
// student without a row.
QStringList MarksGrid::figures(const std::string& studentId) const {
    const auto row = rows_.find(studentId);
    if (row == rows_.end()) return {};
    const auto& texts = row->second.figures->texts();
    return {texts.begin(), texts.end()};
}

void MarksGrid::rebuild() {
    const Exam* exam = app_.data().exams.find(examId_);
    // When the exam has been deleted the grid stays as it was last drawn.
    if (exam == nullptr) return;
    const auto students = app_.data().studentsOfClass(exam->classId);
    note_->setText(qs(l10n::trPercent("Type marks; they save as you go. Pass mark {n}%.",
                                      {{"n", app_.data().settings.passMark}})));
    empty_->setText(qs(l10n::tr("No students in this class yet.")));
    empty_->setVisible(students.empty());
    note_->setVisible(!students.empty());
    gridBox_->setVisible(!students.empty());

    // Lists what the layout depends on: subjects with their maxima, and each student's id, roll
    // and name, all in order. Marks are left out on purpose: setting a mark keeps the cells, while
    // renaming a student remakes them.
    std::string signature;
    for (const ExamSubject& s : exam->subjects) signature += s.name + "/" + formatOneDecimal(s.max) + "\n";
    for (const Student* s : students) signature += s->id + "|" + s->roll + "|" + s->name + "\n";
    if (signature != signature_) {
        // The cells are made again only when rows or subjects change, so typing keeps its focus and cursor.
        signature_ = signature;
        // Cleared first, as it holds bare pointers to the widgets deleted two steps further on.
        rows_.clear();
        // A widget can't be given a second layout, so the old one has to go before the new grid is
        // made. Deleting it leaves the widgets it arranged in place.
        delete gridBox_->layout();
        // Direct children only: each deletes its own children, and a nested widget in the list
        // would be deleted twice.
        qDeleteAll(gridBox_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        grid_ = new QGridLayout(gridBox_);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setHorizontalSpacing(0);
        grid_->setVerticalSpacing(6);
        const int studentWidth = wide_ ? 200 : 130;
        const int subjectWidth = wide_ ? 96 : 76;
        auto* head = fixedLabel(qs(l10n::tr("Student")), studentWidth, 800);
        head->setObjectName(QStringLiteral("studentHead"));
        head->setAlignment(startAlignment(head));
        grid_->addWidget(head, 0, 0);
        int col = 1;
        for (const ExamSubject& s : exam->subjects) {
            auto* subjectHead = new QWidget;
            subjectHead->setFixedWidth(subjectWidth);
            auto* headColumn = new QVBoxLayout(subjectHead);
            headColumn->setContentsMargins(2, 0, 2, 0);
            headColumn->setSpacing(0);
            auto* subjectName = new FittedLabel(qs(s.name), subjectHead);
            QFont bold = subjectName->font();
            bold.setWeight(QFont::Bold);
            subjectName->setFont(bold);
            headColumn->addWidget(subjectName, 0, Qt::AlignHCenter);
            // 4 less than the column, for the margins of 2 on each side.
            headColumn->addWidget(
                fixedLabel(qs(isolateLtr("/ " + formatOneDecimal(s.max))), subjectWidth - 4, 700));
            grid_->addWidget(subjectHead, 0, col++);
        }
        grid_->addWidget(fixedLabel(qs(l10n::tr("Total")) + QStringLiteral("\n") +
                                        qs(isolateLtr("/ " + formatOneDecimal(exam->maxMarks()))),
                                    kFigureWidths[0], 700),
                         0, col++);
        grid_->addWidget(fixedLabel(QStringLiteral("%"), kFigureWidths[1], 700), 0, col++);
        grid_->addWidget(fixedLabel(qs(l10n::tr("Grade")), kFigureWidths[2], 700), 0, col++);
        grid_->addWidget(fixedLabel(qs(l10n::tr("Position")), kFigureWidths[3], 700), 0, col++);
        // The divider under the header row, 12 high.
        auto* divider = new QFrame;
        divider->setObjectName(QStringLiteral("marksHeaderDivider"));
        divider->setFixedHeight(12);
        divider->setFrameShape(QFrame::NoFrame);
        auto* line = new QFrame(divider);
        line->setProperty("divider", true);
        line->setFixedHeight(1);
        auto* dividerBox = new QVBoxLayout(divider);
        dividerBox->setContentsMargins(0, 0, 0, 0);
        dividerBox->addWidget(line, 0, Qt::AlignVCenter);
        // col is now the column of the report card buttons, so columns 0 to col are spanned. With
        // three subjects that is 1 + 3 + 4 = 8, and the divider covers nine columns.
        grid_->addWidget(divider, 1, 0, 1, col + 1);
        // Row 0 has the headings and row 1 the divider.
        int rowIndex = 2;
        for (const Student* s : students) {
            Row row;
            auto* name = new QLabel(qs(isolateLtr(s->roll) + ". " + isolateUserText(s->name)));
            name->setTextFormat(Qt::PlainText);
            QFont nameFont = name->font();
            nameFont.setWeight(QFont::DemiBold);
            name->setFont(nameFont);
            name->setFixedWidth(studentWidth);
            name->setAlignment(startAlignment(name));
            name->setText(name->fontMetrics().elidedText(name->text(), Qt::ElideRight, studentWidth - 4));
            grid_->addWidget(name, rowIndex, 0);
            int c = 1;
            const auto marks = exam->marks.find(s->id);
            for (const ExamSubject& subject : exam->subjects) {
                auto* edit = new QLineEdit;
                edit->setFixedWidth(subjectWidth - 8);
                edit->setAlignment(Qt::AlignCenter);
                edit->setPlaceholderText(kDash);
                edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
                // Stored marks are put into the cells only here, as they are made; a rebuild with
                // the same signature leaves the typed text alone. A student or subject without a
                // mark shows the dash of the placeholder.
                if (marks != exam->marks.end()) {
                    const auto mark = marks->second.find(subject.name);
                    if (mark != marks->second.end()) edit->setText(qs(formatOneDecimal(mark->second)));
                }
                // The handlers outlive this loop, so they capture copies and not references into
                // the exam or student records.
                const std::string studentId = s->id;
                const std::string subjectName = subject.name;
                // textEdited is sent for the user's typing only, so the setText above does not
                // count as an edit.
                connect(edit, &QLineEdit::textEdited, this,
                        [this, studentId, subjectName] { cellEdited(studentId, subjectName); });
                // Leaving the cell (or Enter) takes its text at once.
                connect(edit, &QLineEdit::editingFinished, this, [this, studentId, subjectName] {
                    const std::string key = cellKey(studentId, subjectName);
                    if (!typed_.contains(key)) {
                        // Taken at a pause: a mark that is kept from now on.
                        if (!invalid_.contains(key)) before_.erase(key);
                        return;
                    }
                    takeCell(studentId, subjectName, true);
                    // takeCell leaves the figures alone, which lets takeTypedCells take many cells
                    // and refresh once; here the call has to be made separately.
                    refreshFigures();
                    flush();
                });
                // Centred in the subject's column, which its heading makes subjectWidth wide: 4 on each side.
                grid_->addWidget(edit, rowIndex, c++, Qt::AlignCenter);
                row.cells[subject.name] = edit;
            }
            row.figures = new MarksRowFigures;
            // One widget across the four figure columns; c then moves on by 4 to the button's
            // column.
            grid_->addWidget(row.figures, rowIndex, c, 1, 4);
            c += 4;
            QToolButton* card = makeIconButton(Icon::Print, qs(l10n::tr("Report card")));
            card->setObjectName(QStringLiteral("reportCard"));
            const QString id = qs(s->id);
            connect(card, &QToolButton::clicked, this, [this, id] { emit reportCardRequested(id); });
            grid_->addWidget(card, rowIndex, c++);
            rows_[s->id] = row;
            ++rowIndex;
        }
        // An empty row below the last student, and an empty column after the buttons, take up the
        // spare room, so the cells are not pulled apart in a large dialog.
        grid_->setRowStretch(rowIndex, 1);
        grid_->setColumnStretch(col + 1, 1);
        // The scroll area's size hint comes from its content, so the layout around it has to be
        // told to ask again.
        scroll_->updateGeometry();
    }
    refreshFigures();
}

void MarksGrid::refreshFigures() {
    const Exam* exam = app_.data().exams.find(examId_);
    if (exam == nullptr) return;
    std::vector<std::string> ids;
    for (const auto& [id, row] : rows_) ids.push_back(id);
    // Results are worked out for the whole class at once, as a position depends on the other
    // students too.
    const ExamResults results = computeResults(*exam, idsOf(app_.data().studentsOfClass(exam->classId)),
                                               app_.data().settings.passMark);
    const AppColors colors = appColorsOf(this);
    for (auto& [id, row] : rows_) {
        const ExamResult* r = findResult(results, id);
        // Total, percentage, grade and verdict are shown only for a complete result, so
        // half-entered marks don't look like a low total. The position has a test of its own, with
        // 0 standing for none.
        const bool complete = r != nullptr && r->complete;
        row.figures->setFigures(
            {complete ? qs(formatOneDecimal(r->total)) : kDash,
             complete ? qs(formatFixed(r->percent(), 1)) : kDash, complete ? qs(r->grade()) : kDash,
             r != nullptr && r->position != 0 ? QString::number(r->position) : kDash},
            complete ? std::optional<bool>(r->hasPassed()) : std::nullopt);
        for (auto& [subject, edit] : row.cells) {
            const bool failed =
                r != nullptr && std::find(r->failed.begin(), r->failed.end(), subject) != r->failed.end();
            styleCell(*edit, invalid_.contains(cellKey(id, subject)), failed);
        }
    }
    const QString problem = problemText();
    problem_->setText(problem);
    const QString problemSheet = QStringLiteral("color: %1;").arg(colors.danger.name());
    // The colour is read anew each time, but the sheet is set only if it differs, since setting it
    // has the label styled again.
    if (problem_->styleSheet() != problemSheet) problem_->setStyleSheet(problemSheet);
    problem_->setVisible(!problem.isEmpty());
}

void MarksGrid::styleCell(QLineEdit& cell, bool invalid, bool failed) const {
    cell.setProperty("invalid", invalid);
    // An invalid text outranks a failed mark. The empty string stands for an ordinary cell and
    // takes away an earlier highlight.
    setStyleProperty(cell, "mark",
                     invalid ? QStringLiteral("invalid") : (failed ? QStringLiteral("failed") : QString()));
}

void MarksGrid::cellEdited(const std::string& studentId, const std::string& subject) {
    const std::string key = cellKey(studentId, subject);
    // Recorded at the first keystroke of an edit only; an empty optional means there was no mark.
    // Later keystrokes must not replace it, since by then a pause may have stored a value from the
    // middle of the edit.
    if (!before_.contains(key)) {
        std::optional<double> stored;
        if (const Exam* exam = app_.data().exams.find(examId_)) {
            const auto marks = exam->marks.find(studentId);
            if (marks != exam->marks.end()) {
                const auto mark = marks->second.find(subject);
                if (mark != marks->second.end()) stored = mark->second;
            }
        }
        before_[key] = stored;
    }
    // The pair is kept beside the key so that takeTypedCells need not split the key again.
    typed_[key] = {studentId, subject};
    // Starting a running timer begins its wait anew, so steady typing is taken once, after it
    // stops.
    writeTimer_->start();
}

void MarksGrid::takeTypedCells() {
    if (typed_.empty()) return;
    // The cells are moved out first because takeCell erases from typed_, which would break a loop
    // running over it.
    const auto typed = std::exchange(typed_, {});
    for (const auto& [key, cell] : typed) takeCell(cell.first, cell.second, false);
    refreshFigures();
}

// Sets one cell's text as its mark in memory. leaving tells whether the edit is over, and with it
// whether the mark from before may be forgotten. Any failure other than a UserError goes on to the
// caller.
void MarksGrid::takeCell(const std::string& studentId, const std::string& subject, bool leaving) {
    const std::string key = cellKey(studentId, subject);
    typed_.erase(key);
    const QLineEdit* edit = cell(studentId, subject);
    const Exam* exam = app_.data().exams.find(examId_);
    if (edit == nullptr || exam == nullptr) return;
    const auto found = std::find_if(exam->subjects.begin(), exam->subjects.end(),
                                    [&](const ExamSubject& s) { return s.name == subject; });
    // A subject no longer in the exam gets a maximum of 0.
    const double max = found != exam->subjects.end() ? found->max : 0;
    const MarkEntry entry = parseMarkEntry(edit->text().toStdString(), max);
    // An entry that is neither a value nor invalid gives no mark, which clears the stored one.
    std::optional<double> mark =
        entry.kind == MarkEntry::Kind::value ? std::optional<double>(entry.value) : std::nullopt;
    bool invalid = entry.kind == MarkEntry::Kind::invalid;
    if (invalid) {
        // The mark the cell had before its edit began stays; a mark taken at a pause in the same edit goes.
        const auto before = before_.find(key);
        if (before == before_.end()) {
            invalid_.insert(key);
            return;
        }
        // Take a mark of 45 out of 50. Typing 48 and pausing stores 48; going on to 480, which is
        // out of range, puts back 45 and not 48, and the cell is flagged while its text stays for
        // correcting.
        mark = before->second;
    }
    try {
        setExamMarkInMemory(app_, examId_, studentId, subject, mark);
        // The mark is in memory only at this point; dirty_ and the timer see to it that it is
        // written.
        dirty_ = true;
        writeTimer_->start();
    } catch (const UserError&) {
        invalid = true;
    }
    if (invalid) {
        invalid_.insert(key);
    } else {
        invalid_.erase(key);
        // Until the cell is left, a later text that is no mark still goes back to the mark before the edit.
        if (leaving) before_.erase(key);
    }
}

QString MarksGrid::problemText() const {
    const Exam* exam = app_.data().exams.find(examId_);
    if (exam == nullptr) return {};
    QStringList lines;
    for (const ExamSubject& subject : exam->subjects) {
        // Looks for a key ending in "|" and the subject's name. For "s1|Maths" the comparison
        // starts at 8 - 5 - 1 = 2, where "|Maths" begins; the length test makes sure that a
        // student id stands before it.
        const bool invalid = std::any_of(invalid_.begin(), invalid_.end(), [&](const std::string& key) {
            return key.size() > subject.name.size() + 1 &&
                   key.compare(key.size() - subject.name.size() - 1, std::string::npos, "|" + subject.name) ==
                       0;
        });
        // One line per subject, however many of its cells are invalid.
        if (invalid) lines.append(userErrorText(markOutOfRange(subject)));
    }
    return lines.join(QLatin1Char('\n'));
}

void showMarksDialog(QWidget* context, AppState& app, engine::ChannelMessenger& messenger, const Exam& exam) {
    // Copied because exam refers to a record of the app state, which may change while the dialog
    // is open. The handlers below find the exam again by this id.
    const std::string examId = exam.id;
    const std::string title = isolateUserText(exam.name) + std::string(" \u00B7 ") +
                              isolateUserText(classNameOf(app.data(), exam.classId));
    FormOptions options;
    options.maxWidth = 1100;
    showFormDialog(
        context,
        [&app, &messenger, examId](FormDialog& form) {
            auto* grid = new MarksGrid(app, examId, &form);
            // Every mark saves itself; only a cell that holds no mark would be lost on closing.
            markSavesItself(grid);
            form.setLossCheck([grid] {
                // Flushed first, so that a text typed just before closing is already judged when
                // the invalid cells are asked for.
                grid->flush();
                return grid->hasInvalidCells();
            });
            QObject::connect(grid, &MarksGrid::reportCardRequested, grid,
                             [&app, &messenger, examId, grid](const QString& id) {
                                 // Typed marks are taken before the exam is looked up, so the
                                 // report card includes them. With the grid as the connection's
                                 // context, the handler can't run after the grid is gone.
                                 grid->flush();
                                 const Exam* e = app.data().exams.find(examId);
                                 const Student* s = app.data().students.find(id.toStdString());
                                 if (e != nullptr && s != nullptr)
                                     showReportCard(grid, app, messenger, *e, *s);
                             });
            return grid;
        },
        qs(title), options);
}

}  // namespace tessaro
