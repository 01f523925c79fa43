// Times the screens on the large school of generate_school as the user meets them: opening every section and
// tab, and the refresh of the open section after each kind of operation, from the change notification to the
// painted window. Each figure is the median and the worst of its runs against a 16 ms frame; the operation's
// own work and its durable write are not counted (the notification is timed from its first listener to its
// last, then the events it left and the paint).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/screens_bench <folder of generate_school> [runs]
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/main/built_sections.h"
#include "app/school/ui/attendance_screen.h"
#include "app/school/ui/marks_grid.h"
#include "app/shell/ui/app_root.h"
#include "app/shell/ui/app_start.h"
#include "app/shell/ui/documents/document_render.h"
#include "app/shell/ui/home_shell.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/outlined_field.h"
#include "app/state/app_state.h"
#include "app/state/attendance_operations.h"
#include "app/state/counter_operations.h"
#include "app/state/exam_operations.h"
#include "app/state/items_operations.h"
#include "app/state/students_operations.h"
#include "app/students/statement.h"
#include "app/students/ui/fee_statement_document.h"
#include "app/students/ui/fees_screen.h"
#include "app/students/ui/student_profile.h"
#include "bench/bench_kit.h"
#include "bench/large_school.h"
#include "engine/app_api.h"
#include "tests/shell/ui/program_kit.h"

namespace {

using namespace tessaro;
using SteadyClock = std::chrono::steady_clock;
constexpr double kFrame = 16.0;

using BenchContext = test::StandaloneContext<test::AbsentPlugins>;

double since(SteadyClock::time_point start, SteadyClock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The events left behind and a painted frame of the whole window.
void settle(QWidget& window) {
    // Order matters here: the first two calls let queued refreshes and layout requests run, so
    // that the frame painted below shows their result. Called without a receiver, sendPostedEvents
    // delivers what was posted to each object of this thread.
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    // Outside an event loop a section left behind is not deleted by itself, and would go on refreshing.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // repaint paints before it returns, where update would only queue a paint event, so the cost
    // of the frame falls inside the caller's timing. The last processEvents takes up what the
    // painting itself posted.
    window.repaint();
    QApplication::processEvents();
}

// When a notification's first listener and its last ran: the first is added before any screen, the last is
// added again after the screens of each step, so that it runs after them.
class NotifySpan {
  public:
    // The listeners capture this, so the object must stay where it was made, and the AppState must
    // outlive it because the destructor removes them there. In main the span is declared after the
    // window and so is destroyed before it.
    explicit NotifySpan(AppState& app) : app_(app) {
        first_ = app.addListener([this](const Changes&) { start_ = SteadyClock::now(); });
    }
    ~NotifySpan() {
        app_.removeListener(first_);
        if (last_ != 0) app_.removeListener(last_);
    }
    // Call this after the screens of a step are in place and before its operation. Removing and
    // adding the listener moves it behind listeners added meanwhile, and clearing both times keeps
    // an earlier notification out of the next figure.
    void rearm() {
        if (last_ != 0) app_.removeListener(last_);
        last_ = app_.addListener([this](const Changes&) { end_ = SteadyClock::now(); });
        start_.reset();
        end_.reset();
    }
    // Each notification overwrites both times, so an operation that notifies more than once is
    // measured by its last notification. When none came since rearm the result is 0, and the
    // step's figure is then its settle time alone.
    double millis() const { return start_ && end_ ? since(*start_, *end_) : 0.0; }

  private:
    AppState& app_;
    AppState::ListenerId first_ = 0;
    // Zero means not added yet: rearm and the destructor then have nothing to remove.
    AppState::ListenerId last_ = 0;
    std::optional<SteadyClock::time_point> start_;
    std::optional<SteadyClock::time_point> end_;
};

// A line of the printed table. It needs at least one entry in times before printRows, which takes
// the largest without a check for an empty list; the steps see to that because runs is at least 1.
struct Row {
    std::string what;
    std::vector<double> times;
    // For a refresh: from the start of the operation (its work and its durable write included) to the painted
    // window, what the user waits for.
    std::vector<double> whole;
};

// The two factors divide by the frame: a median of 24 ms with a worst of 40 ms prints as 1.50 and
// 2.50, so a value above 1 means that the step missed a frame.
void printRows(const std::vector<Row>& rows) {
    std::printf("%-44s %10s %10s %10s %10s %14s\n", "screen", "median ms", "worst ms", "x frame", "worst x",
                "whole op ms");
    for (const Row& row : rows) {
        const double med = bench::median(row.times);
        const double worst = *std::max_element(row.times.begin(), row.times.end());
        // Rounded to the nearest millisecond, so 48.6 prints as 49. Rows that are not refreshes
        // leave whole empty and get a blank column, as there is no separate operation to include.
        const std::string whole =
            row.whole.empty() ? "" : std::to_string(std::lround(bench::median(row.whole)));
        std::printf("%-44s %10.1f %10.1f %10.2f %10.2f %14s\n", row.what.c_str(), med, worst, med / kFrame,
                    worst / kFrame, whole.c_str());
    }
}

// The place of a name is the index that selectSection takes, so the order must follow that of the
// shell's sections. The steps in main use the same numbers directly, such as 4 for Counter, and
// the opening loop counts to 9, the length of this list.
const char* const kSectionNames[] = {"Students", "Fees",   "Attendance", "Exams",   "Counter",
                                     "Sales",    "School", "Reports",    "Settings"};

}  // namespace

// All steps run in one program on one data set, one after the other, so each sees what the earlier
// ones changed. They add to rows as they go, and the table is printed only at the end: a step that
// throws leaves no table and the exit code 1, while a missing argument gives 2.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder of generate_school> [runs]\n", argv[0]);
        return 2;
    }
    test::quietSizeHintWarnings();
    QApplication application(argc, argv);
    // Text that is no number reads as 0, and max lifts that and negative values to 1, so each step
    // has at least one time. Without the argument there are 5 runs.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    try {
        // The steps write to the school, so they work on a copy in this folder. It is declared
        // first so that it is destroyed last: the folder is removed only after the window is gone.
        QTemporaryDir scratch;
        const std::filesystem::path parent =
            bench::copyLargeSchool(argv[1], std::filesystem::path(scratch.path().toStdString()) / "school");
        // Read from the copy, which carries the note of its end. The same value feeds the
        // program's clock below, so that its today stays at the end of the school whatever the day
        // of the run.
        const LocalTime now = bench::largeSchoolNow(parent);
        // Declared before the window, so that it still exists while the window and the sections
        // built with it are destroyed.
        BenchContext context;
        auto window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        AppStartOptions options;
        options.dataParent = parent;
        options.sections = builtSections(context);
        options.languages = {{"en-GB"}, readCatalogueResource};
        options.clock = [now] { return now; };
        AppRoot* root = startApp(window.get(), std::move(options));
        window->show();
        QEventLoop loop;
        QTimer poll;
        const SteadyClock::time_point started = SteadyClock::now();
        // The home shell appears only while events run, so a real event loop waits for it and
        // looks every 20 ms. The loop also ends after two minutes; the null check below then tells
        // a timeout from a start that worked.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (root->homeShell() != nullptr || SteadyClock::now() > started + std::chrono::minutes(2))
                loop.quit();
        });
        poll.start(20);
        loop.exec();
        HomeShell* shell = root->homeShell();
        if (shell == nullptr) throw std::runtime_error("the home shell never came");
        AppState& app = root->app();
        if (app.loadError()) throw std::runtime_error(*app.loadError());
        NotifySpan span(app);
        // Takes up what the start left behind, so that the first section opened is not charged for
        // it.
        settle(*window);

        std::vector<Row> rows;
        // ---- Opening every section, then each of its tabs.
        for (int run = 0; run < runs; ++run) {
            for (int section = 0; section < 9; ++section) {
                const SteadyClock::time_point start = SteadyClock::now();
                shell->selectSection(section);
                settle(*window);
                const double opened = since(start, SteadyClock::now());
                const std::string name = std::string("open ") + kSectionNames[section];
                // Later runs find their row by name and add to it, so the table keeps the order in
                // which the screens were first opened and each row gathers one time per run.
                auto row =
                    std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.what == name; });
                if (row == rows.end()) row = rows.insert(rows.end(), Row{name, {}, {}});
                // Written before the tabs are visited: inserting a tab's row can move the vector's
                // contents, and row would then point to freed memory.
                row->times.push_back(opened);
                for (QTabWidget* tabs : shell->currentSection()->findChildren<QTabWidget*>()) {
                    // Tab 0 is left out because its time belongs to the opening of the section.
                    // With three tabs this times 1 and 2.
                    for (int tab = 1; tab < tabs->count(); ++tab) {
                        const std::string tabName = name + " / " + tabs->tabText(tab).toStdString();
                        const SteadyClock::time_point tabStart = SteadyClock::now();
                        tabs->setCurrentIndex(tab);
                        settle(*window);
                        const double shown = since(tabStart, SteadyClock::now());
                        auto tabRow = std::find_if(rows.begin(), rows.end(),
                                                   [&](const Row& r) { return r.what == tabName; });
                        if (tabRow == rows.end()) tabRow = rows.insert(rows.end(), Row{tabName, {}, {}});
                        tabRow->times.push_back(shown);
                    }
                    // Back to the first tab, outside the timing, so that the next run finds the
                    // section as this one did.
                    tabs->setCurrentIndex(0);
                    settle(*window);
                }
            }
        }

        // ---- The refresh of the open section after each kind of operation.
        const auto refreshAfter = [&](const std::string& what, int section, int times,
                                      const std::function<void(int)>& operation) {
            // The section is opened and painted before the first run, so the figures hold its
            // refresh and not its opening.
            shell->selectSection(section);
            settle(*window);
            Row row{what, {}, {}};
            for (int run = 0; run < times; ++run) {
                span.rearm();
                const SteadyClock::time_point begun = SteadyClock::now();
                operation(run);
                // Read before settle, since an event handled there could notify again and
                // overwrite the span.
                const double notified = span.millis();
                const SteadyClock::time_point start = SteadyClock::now();
                settle(*window);
                const SteadyClock::time_point end = SteadyClock::now();
                // For example, an operation of 40 ms of which 6 ms are the notification, followed
                // by 9 ms of settling, adds 15 to times and 49 to whole.
                row.times.push_back(notified + since(start, end));
                row.whole.push_back(since(begun, end));
            }
            rows.push_back(row);
            // Progress goes to stderr, so that stdout holds just the table.
            std::fprintf(stderr, "timed %s\n", what.c_str());
        };
        const DataSet& data = app.data();
        std::vector<std::string> studentIds;
        for (const auto& [id, student] : data.students) studentIds.push_back(id);
        std::vector<std::string> classIds;
        for (const auto& [id, group] : data.classes) classIds.push_back(id);

        refreshAfter("Fees after a monthly run", 1, runs, [&](int run) {
            // A step of 32 days is longer than any month, so no two runs fall in the same one.
            // From 1 December 2025 the runs reach 2 January, 3 February and 7 March 2026, past the
            // twelve months that the generated school has charged already.
            const LocalTime month = LocalTime::date(now.year, now.month, 1).addDays(32 * (run + 1));
            chargeMonth(app, monthKey(month), classIds, {}, true);
        });
        refreshAfter("Fees after a fee collected", 1, runs, [&](int run) {
            collectStudentPayment(app, studentIds[static_cast<std::size_t>(run)], 1000, PayMethod::cash, "",
                                  "bench-pay-" + std::to_string(run));
        });
        refreshAfter("Students after a fee collected", 0, runs, [&](int run) {
            // Offset by runs, so that these students differ from those of the step before: with 5
            // runs that one takes places 0 to 4 and this one 5 to 9. The school needs at least
            // twice as many students as runs, as the index is not checked.
            collectStudentPayment(app, studentIds[static_cast<std::size_t>(run + runs)], 1000,
                                  PayMethod::cash, "", "bench-pay-s-" + std::to_string(run));
        });
        const Product* stocked = nullptr;
        for (const auto& [id, product] : data.products) {
            if (product.trackStock && product.active) {
                stocked = &product;
                break;
            }
        }
        if (stocked == nullptr) throw std::runtime_error("the school has no stocked item");
        // The id is copied and the item looked up again at each use, because a later step saves a
        // changed version of it.
        const std::string stockedId = stocked->id;
        refreshAfter("Counter after a sale", 4, runs, [&](int run) {
            addToBill(app, *data.products.find(stockedId));
            // Taken from the bill after the item is on it, so that the cash payment matches what
            // the sale asks for.
            const std::int64_t total = openBillTotals(app).total;
            completeSale(app, {Payment{PayMethod::cash, total}}, 0, "", "bench-sale-" + std::to_string(run));
        });
        // Sales of the generated days (a list: their places stay while sales are added).
        std::vector<const Sale*> refundable;
        // Walks from the back of the list and stops at two sales per run, so that the search does
        // not go through the whole list.
        for (auto at = data.sales.rbegin(); at != data.sales.rend() && refundable.size() < 2u * runs; ++at) {
            if (at->kind == SaleKind::sale && at->number.starts_with("S-")) refundable.push_back(&*at);
        }
        refreshAfter("Sales after a refund", 5, runs, [&](int run) {
            // Each run refunds another sale, from the second half of those gathered: places 5 to 9
            // with 5 runs. If too few were found, at throws and the benchmark ends with its error
            // message.
            const Sale& sale = *refundable.at(static_cast<std::size_t>(run) + static_cast<std::size_t>(runs));
            applyRefund(app, sale, {{0, 1.0}}, PayMethod::cash, true, "bench-refund-" + std::to_string(run));
        });
        refreshAfter("Attendance after a mark", 2, runs, [&](int run) {
            const Student& student = *data.students.find(studentIds[static_cast<std::size_t>(run)]);
            // Each run marks another student, absent on even runs and late on odd ones.
            setAttendanceMark(app, student.classId, now, student, run % 2 ? Mark::late : Mark::absent);
        });
        std::string examId;
        std::string examStudent;
        std::string examSubject;
        for (const auto& [id, exam] : data.exams) {
            if (!exam.marks.empty() && !exam.subjects.empty()) {
                examId = id;
                examStudent = exam.marks.begin()->first;
                examSubject = exam.subjects.front().name;
                break;
            }
        }
        refreshAfter("Exams after a mark", 3, runs, [&](int run) {
            // The mark rises with the run, 40, 41, 42, so that each call after the first changes a
            // value and does not repeat it.
            setExamMarkInMemory(app, examId, examStudent, examSubject, 40.0 + run);
        });
        refreshAfter("School (items) after an item saved", 6, runs, [&](int run) {
            Product changed = *data.products.find(stockedId);
            // Added to the price saved by the run before, so the price differs at every save:
            // three runs raise it by 1, 2 and 3, in all 6.
            changed.price += 1 + run;
            saveProduct(app, changed);
        });
        refreshAfter("Reports after a sale", 7, runs, [&](int run) {
            addToBill(app, *data.products.find(stockedId));
            const std::int64_t total = openBillTotals(app).total;
            completeSale(app, {Payment{PayMethod::cash, total}}, 0, "",
                         "bench-sale-r-" + std::to_string(run));
        });
        // ---- A period chip pressed on Reports: from the press to the painted window, the summary's load
        // (queued after the press) included. Every chip in turn, so that each press changes the period.
        {
            shell->selectSection(7);
            settle(*window);
            std::vector<QAbstractButton*> chips;
            // The chips are found by object name, range0, range1 and so on, up to the first number
            // that is absent. Their names must therefore stay without gaps.
            for (int id = 0;; ++id) {
                auto* chip =
                    shell->currentSection()->findChild<QAbstractButton*>(QStringLiteral("range%1").arg(id));
                if (chip == nullptr) break;
                chips.push_back(chip);
            }
            if (chips.size() < 2) throw std::runtime_error("the Reports section has no period chips");
            Row pressed{"Reports, a period chip pressed", {}, {}};
            for (int run = 0; run < runs; ++run) {
                // The remainder puts chip 0 last: four chips are pressed as 1, 2, 3, 0. The next
                // run begins at 1 again, so no chip is pressed twice in a row.
                for (std::size_t k = 1; k <= chips.size(); ++k) {
                    const SteadyClock::time_point start = SteadyClock::now();
                    chips[k % chips.size()]->click();
                    settle(*window);
                    pressed.times.push_back(since(start, SteadyClock::now()));
                }
            }
            rows.push_back(pressed);
        }
        // ---- Keystrokes and the student's own views.
        {
            shell->selectSection(1);
            settle(*window);
            auto* fees = qobject_cast<FeesScreen*>(shell->currentSection());
            if (fees == nullptr) throw std::runtime_error("the Fees section is not the Fees screen");
            Row typed{"Fees search, per keystroke", {}, {}};
            // Each text differs from the one before, also from the last of a run to the first of
            // the next, because setText with an unchanged text signals no change. The empty text
            // at the end leaves the list unfiltered for later steps.
            const char* const queries[] = {"a", "am", "ami", "amin", "amina", "amin", "ami", "am", "a", ""};
            for (int run = 0; run < runs; ++run) {
                for (const char* query : queries) {
                    const SteadyClock::time_point start = SteadyClock::now();
                    fees->searchField()->lineEdit()->setText(QString::fromLatin1(query));
                    settle(*window);
                    typed.times.push_back(since(start, SteadyClock::now()));
                }
            }
            rows.push_back(typed);
        }
        {
            // The student with the longest account, counted in one pass over each kind of line (a statement
            // per student would read every sale 2,000 times).
            std::unordered_map<std::string_view, std::size_t> lines;
            // The keys are views of ids held by the data, so nothing may change the data until the
            // busiest student is chosen.
            for (const FeeCharge& charge : data.charges) ++lines[charge.studentId];
            for (const AccountEntry& entry : data.entries) ++lines[entry.partyId];
            for (const Sale& sale : data.sales) {
                if (sale.customerId && accountPartOf(sale) != 0) ++lines[*sale.customerId];
            }
            const Student* busiest = nullptr;
            std::size_t most = 0;
            for (const auto& [id, student] : data.students) {
                const auto counted = lines.find(id);
                // The first student is taken even without any line, so busiest is null only in a
                // school without students. After that a count must be strictly larger, so the
                // first of equals stays.
                if (busiest == nullptr || (counted != lines.end() && counted->second > most)) {
                    most = counted != lines.end() ? counted->second : 0;
                    busiest = &student;
                }
            }
            if (busiest == nullptr) throw std::runtime_error("the school has no student");
            const std::string busiestId = busiest->id;
            Row profile{"a student's profile", {}, {}};
            Row statement{"a student's statement on screen", {}, {}};
            for (int run = 0; run < runs; ++run) {
                // A new page for each run, so that the profile is built from nothing every time.
                // The page owns it and frees it at the end of the run, after both timings.
                QWidget page;
                page.resize(680, 900);
                const SteadyClock::time_point start = SteadyClock::now();
                new StudentProfile(app, context.messenger(), busiestId, &page);
                page.show();
                settle(page);
                profile.times.push_back(since(start, SteadyClock::now()));
                const SteadyClock::time_point drawn = SteadyClock::now();
                // Building the document counts as part of the drawing. No settle is needed, as the
                // picture comes back from the call itself.
                const QImage picture = renderDocumentPicture(
                    std::make_unique<FeeStatementDocument>(data, *data.students.find(busiestId), now),
                    window.get(), 600, 1);
                if (picture.isNull()) throw std::runtime_error("the statement was not drawn");
                statement.times.push_back(since(drawn, SteadyClock::now()));
            }
            rows.push_back(profile);
            rows.push_back(statement);
        }

        {
            // The marks grid of the exam with the most students, opened, then refreshed after a mark.
            const Exam* largest = nullptr;
            std::size_t most = 0;
            for (const auto& [id, exam] : data.exams) {
                const std::size_t students = data.studentsOfClass(exam.classId).size();
                // Starting from 0 and asking for more leaves out exams whose class has no
                // students, which is what makes the call of front below valid.
                if (!exam.subjects.empty() && students > most) {
                    most = students;
                    largest = &exam;
                }
            }
            if (largest == nullptr) throw std::runtime_error("the school has no exam with students");
            const std::string gridExamId = largest->id;
            const std::string gridStudent = data.studentsOfClass(largest->classId).front()->id;
            const std::string gridSubject = largest->subjects.front().name;
            Row opened{"the marks grid opened (" + std::to_string(most) + " students)", {}, {}};
            Row marked{"the marks grid after a mark", {}, {}};
            for (int run = 0; run < runs; ++run) {
                QWidget page;
                page.resize(1100, 900);
                const SteadyClock::time_point start = SteadyClock::now();
                auto* grid = new MarksGrid(app, gridExamId, &page);
                // The page has no layout to size the grid, so it gets the full size by hand before
                // it is first shown.
                grid->resize(page.size());
                page.show();
                settle(page);
                opened.times.push_back(since(start, SteadyClock::now()));
                for (int k = 0; k < 3; ++k) {
                    const SteadyClock::time_point changed = SteadyClock::now();
                    // Each mark differs from the one before: run 0 sets 30, 31, 32 and run 1 sets
                    // 31, 32, 33. Unlike in refreshAfter, the time includes the call itself.
                    setExamMarkInMemory(app, gridExamId, gridStudent, gridSubject, 30.0 + run + k);
                    settle(page);
                    marked.times.push_back(since(changed, SteadyClock::now()));
                }
            }
            rows.push_back(opened);
            rows.push_back(marked);
        }

        {
            // The Attendance section's class chips: the largest class chosen, then another, in turn.
            shell->selectSection(2);
            settle(*window);
            auto* attendance = qobject_cast<AttendanceScreen*>(shell->currentSection());
            if (attendance == nullptr) throw std::runtime_error("the Attendance section is not its screen");
            std::string largest;
            std::size_t most = 0;
            for (const auto& [id, students] : data.studentsOfClasses(classIds)) {
                if (students.size() > most) {
                    most = students.size();
                    largest = id;
                }
            }
            // Gives a class other than the largest as long as there are two: of a, b and c, it is
            // c when a is the largest and a when b is. Taking turns then makes every choice a real
            // change.
            const std::string other = classIds.front() != largest ? classIds.front() : classIds.back();
            Row chosen{"Attendance, a class chosen (" + std::to_string(most) + " students)", {}, {}};
            for (int run = 0; run < runs; ++run) {
                for (const std::string& classId : {largest, other}) {
                    const SteadyClock::time_point start = SteadyClock::now();
                    attendance->chooseClass(classId);
                    settle(*window);
                    chosen.times.push_back(since(start, SteadyClock::now()));
                }
            }
            rows.push_back(chosen);
        }

        // The backup is made outside the timing and holds the school as the steps left it. The
        // restore comes last, so that no step uses pointers into the data that were taken before
        // it. With its single run, median and worst are the same figure.
        const std::string backup = app.exportBackup();
        refreshAfter("Students after a restore", 0, 1, [&](int) { app.restoreBackup(backup); });

        std::printf("screens of the large school (%zu students, %zu sales in memory), 1400x900, %s\n",
                    data.students.size(), data.sales.size(), bench::machineLoad().c_str());
        printRows(rows);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screens_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
