// The Attendance section over a real app state and data folder.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "app/data/backup_files.h"
#include "app/school/ui/attendance_register.h"
#include "app/school/ui/attendance_screen.h"
#include "app/school/ui/mark_colors.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/state/attendance_operations.h"
#include "app/state/store_access.h"
#include "tests/school/ui/school_ui_fixture.h"

namespace tessaro::test {

namespace {

// A school of one class with five students, in a window of the given width.
struct AttendanceWindow {
    // The clock is fixed to kTermDay, so "today" is the same day on each run. The data is loaded
    // before the screen is built over it. No students are added here, so that a second window on
    // the same folder shows what the first one left on disk.
    explicit AttendanceWindow(const std::filesystem::path& folder, int width = 1100)
        : app(folder, [] { return kTermDay; }) {
        app.loadAppData({"en"}, nullptr);
        window.resize(width, 760);
        screen = new AttendanceScreen(app, &window);
        screen->resize(width, 760);
        window.show();
    }
    // Called by a test after construction, and just for the first window on a folder; a later
    // window has to find the class and its students in the stored data.
    static void fill(AppState& app) { addClassWithStudents(app, 5); }
    // Looks the row up anew on each call, because the screen may replace its rows when the
    // students change. Gives null when no row has been made for the student, which in a large
    // class can also mean that it has not been scrolled to yet.
    AttendanceRow* row(const std::string& id) const {
        for (AttendanceRow* r : screen->rows()) {
            if (r->studentId() == id) return r;
        }
        return nullptr;
    }

    // Declared before the window, so it is destroyed after it: the screen is a child of the window
    // and refers to this state until it goes.
    AppState app;
    QWidget window;
    AttendanceScreen* screen = nullptr;
};

}  // namespace

// Each test makes its own temporary folder, so no marks pass from one test to another. Qt Test
// finds the slots by name: one ending in _data supplies the rows for the slot of the same name
// without that ending, which then runs once for each row.
class AttendanceScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { useAppTheme(); }

    // Marks a class through its chips and the button for the rest, then opens a second window on
    // the same folder to see what was really stored.
    void theRestIsMarkedPresentAndStaysAfterARestart() {
        test::TempFolder folder;
        {
            AttendanceWindow w(folder.path());
            AttendanceWindow::fill(w.app);
            QCOMPARE(w.screen->rows().size(), std::size_t{5});
            QCOMPARE(w.screen->markRestButton()->text(), QStringLiteral("Mark all present"));
            w.row("s2")->chip(Mark::absent)->click();
            // Gives the event loop a turn, so that work the click left for later is done before
            // the next step.
            QTest::qWait(1);
            w.row("s4")->chip(Mark::absent)->click();
            QTest::qWait(1);
            QVERIFY(w.screen->countsText().contains(QStringLiteral("Absent: 2")));
            // The wording depends on whether anyone has a mark yet: it was "Mark all present"
            // before the first click.
            QCOMPARE(w.screen->markRestButton()->text(), QStringLiteral("Mark the rest present"));
            w.screen->markRestButton()->click();
            // Of five students, s2 and s4 keep their absence, so the button marks s1, s3 and s5.
            QVERIFY(w.screen->countsText().contains(QStringLiteral("Present: 3")));
            QVERIFY(!w.screen->markRestButton()->isVisible());
            // Clicking a chosen chip clears the mark.
            w.row("s1")->chip(Mark::present)->click();
            QTest::qWait(1);
            QVERIFY(w.screen->countsText().contains(QStringLiteral("Present: 2")));
            // Nothing may still be waiting to be written here, as the next window reads just what
            // is on disk.
            QVERIFY(!w.app.hasOwedWrites());
        }
        AttendanceWindow again(folder.path());
        const AttendanceDay* day = again.app.data().attendance.find(attendanceKey("c1", "2025-03-14"));
        QVERIFY(day != nullptr);
        // Four marks for five students: clearing s1 removed its entry instead of storing an empty
        // mark.
        QCOMPARE(day->marks.size(), std::size_t{4});
        QCOMPARE(day->marks.at("s2"), Mark::absent);
        QCOMPARE(day->marks.at("s3"), Mark::present);
        QVERIFY(!again.row("s1")->chip(Mark::present)->isChecked());
        QVERIFY(again.row("s4")->chip(Mark::absent)->isChecked());
    }

    void aFailedWriteOfTheYearIsShownAndOwedAndTheMarkStays() {
        test::TempFolder folder;
        {
            AttendanceWindow w(folder.path());
            AttendanceWindow::fill(w.app);
            // A folder in the way of the year's document: every write of it fails until it goes.
            const std::filesystem::path file = storeOf(w.app).folder().fileFor(attendanceDocName(2025));
            std::filesystem::remove(file);
            // The folder takes the name of the document and gets a child, so it is not empty and a
            // plain remove cannot clear it away.
            std::filesystem::create_directories(file / "blocked");

            w.row("s1")->chip(Mark::absent)->click();
            QTest::qWait(1);
            // A failed write must not undo the user's click: the mark stays in memory and in the
            // row, the message says so, and the write is owed.
            QVERIFY(w.app.hasOwedWrites());
            QVERIFY(snackText().contains(QStringLiteral("Saving will be tried again.")));
            QVERIFY(w.row("s1")->chip(Mark::absent)->isChecked());
            QVERIFY(w.screen->countsText().contains(QStringLiteral("Absent: 1")));

            // The next mark after the way is clear writes both.
            std::filesystem::remove_all(file);
            // Both marks belong to the same year's document, so the write for s2 also carries the
            // mark of s1 that could not be saved before.
            w.row("s2")->chip(Mark::late)->click();
            QTest::qWait(1);
            QVERIFY(!w.app.hasOwedWrites());
        }
        AttendanceWindow again(folder.path());
        // This mark is the one whose own write failed; finding it after a reload shows that the
        // debt was paid.
        QVERIFY(again.row("s1")->chip(Mark::absent)->isChecked());
        QVERIFY(again.row("s2")->chip(Mark::late)->isChecked());
    }

    void nextDayAndTodayFollowTheChosenDay() {
        test::TempFolder folder;
        AttendanceWindow w(folder.path());
        AttendanceWindow::fill(w.app);
        // The screen opens on today, which is the last day it can show, so there is no way forward
        // and no need for a button back to today.
        QVERIFY(!w.screen->nextButton()->isEnabled());
        QVERIFY(w.screen->todayButton()->isHidden());
        w.screen->previousDay();
        QCOMPARE(dayKey(w.screen->date()), std::string("2025-03-13"));
        QVERIFY(w.screen->nextButton()->isEnabled());
        QVERIFY(!w.screen->todayButton()->isHidden());
        w.screen->todayButton()->click();
        // The chosen date is the start of the day, not the time of day the clock gives.
        QCOMPARE(w.screen->date(), kTermDay.startOfDay());
    }

    // Marks of an older year are not read at the start. The first window stores a mark in 2021,
    // and the second shows that it is absent from memory until that year is chosen.
    void aDayOfAnotherYearLoadsThatYearFirst() {
        test::TempFolder folder;
        {
            AttendanceWindow w(folder.path());
            AttendanceWindow::fill(w.app);
            w.screen->setDate(LocalTime::date(2021, 5, 3));
            w.row("s1")->chip(Mark::late)->click();
            QTest::qWait(1);
        }
        AttendanceWindow again(folder.path());
        QVERIFY(again.app.data().attendance.find(attendanceKey("c1", "2021-05-03")) ==
                nullptr);  // not loaded
        // Choosing the day must load its year before the rows are drawn, or s1 would appear
        // unmarked.
        again.screen->setDate(LocalTime::date(2021, 5, 3));
        QVERIFY(again.row("s1")->chip(Mark::late)->isChecked());
    }

    void theDayArrowsPointTheWayTheDaysRunAndTheLastDayCannotBeLeftForward_data() {
        // Direction and icon travel as plain int, a type Qt's test columns already know, and are
        // cast back where they are used.
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("previousIcon");
        QTest::newRow("left to right") << int(Qt::LeftToRight) << int(Icon::ArrowBack);
        QTest::newRow("right to left") << int(Qt::RightToLeft) << int(Icon::ArrowForward);
    }
    void theDayArrowsPointTheWayTheDaysRunAndTheLastDayCannotBeLeftForward() {
        QFETCH(int, direction);
        QFETCH(int, previousIcon);
        test::TempFolder folder;
        AppState app(folder.path(), [] { return kTermDay; });
        app.loadAppData({"en"}, nullptr);
        addClassWithStudents(app, 2);
        QWidget window;
        // Set before the screen is made as a child of this window, since a child widget takes its
        // layout direction from its parent.
        window.setLayoutDirection(Qt::LayoutDirection(direction));
        window.resize(1100, 760);
        auto* screen = new AttendanceScreen(app, &window);
        screen->resize(1100, 760);
        window.show();
        auto* previous = screen->findChild<QToolButton*>(QStringLiteral("previousDay"));
        auto* next = screen->findChild<QToolButton*>(QStringLiteral("nextDay"));
        QCOMPARE(previous->text(), iconText(Icon(previousIcon)));
        QCOMPARE(next->text(),
                 iconText(previousIcon == int(Icon::ArrowBack) ? Icon::ArrowForward : Icon::ArrowBack));
        // Today: no next day, and the arrow shows it is out of use (its glyph is fainter than the other's).
        QVERIFY(!next->isEnabled());
        // Finds the darkest solid pixel of a button as the sum of red, green and blue, from 0 for
        // black to 765 for white. Pixels with alpha below 200 are skipped, since a transparent one
        // may carry colour values of 0 and would pass for black. A button with no solid pixel
        // gives 765.
        const auto darkest = [](QWidget* button) {
            const QImage image = button->grab().toImage();
            int least = 255 * 3;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.alpha() < 200) continue;  // the see-through background
                    least = std::min(least, c.red() + c.green() + c.blue());
                }
            return least;
        };
        // The margin of 60 keeps small differences in edge smoothing from passing as a fainter
        // glyph: if the usable arrow reaches 150, the other has to stay above 210.
        QVERIFY2(darkest(next) > darkest(previous) + 60,
                 qPrintable(QStringLiteral("%1 %2").arg(darkest(next)).arg(darkest(previous))));
    }

    void eachCountHasADotInItsMarksColour() {
        test::TempFolder folder;
        AttendanceWindow w(folder.path());
        AttendanceWindow::fill(w.app);
        const AppColors colors = appColorsOf(w.screen);
        for (Mark m : {Mark::present, Mark::absent, Mark::late, Mark::leave})
            QCOMPARE(w.screen->countDotColor(m), markColor(m, colors));
        // Marks nobody has are still listed, with 0, so the dots checked above have a count beside
        // them from the start.
        QCOMPARE(w.screen->countsText(), QStringLiteral("Present: 0   Absent: 0   Late: 0   Leave: 0"));
    }

    void theRowsStayWhereTheyAreWhenTheRestIsMarked() {
        test::TempFolder folder;
        AttendanceWindow w(folder.path());
        AttendanceWindow::fill(w.app);
        // Lets the pending layout settle first; a position measured earlier could change for
        // reasons that have nothing to do with the button.
        QCoreApplication::processEvents();
        // Measures the first row against the screen, not its direct parent, so a shift of any
        // container between the two would show as well.
        const auto top = [&] { return w.row("s1")->mapTo(w.screen, QPoint(0, 0)).y(); };
        const int before = top();
        auto* markRest = w.screen->findChild<QPushButton*>(QStringLiteral("markRest"));
        QVERIFY(markRest->isVisible());
        markRest->click();
        QTRY_VERIFY(!markRest->isVisible());
        QCoreApplication::processEvents();
        // The button is gone by now, and the space it took must not close up and pull the rows to
        // a new place.
        QCOMPARE(top(), before);
    }

    // A mark, another day or a student's new name show in the rows already there; only other students make
    // the rows again.
    void aChangeShowsInTheRowsItTouchedWithoutMakingThemAgain() {
        test::TempFolder folder;
        AttendanceWindow w(folder.path());
        AttendanceWindow::fill(w.app);
        const std::vector<AttendanceRow*> before = w.screen->rows();
        // Comparing addresses alone is not enough, because a new row could be given the address of
        // a deleted one. A QPointer turns null when its object is destroyed, so it catches that
        // case.
        std::vector<QPointer<AttendanceRow>> kept(before.begin(), before.end());
        const auto sameRows = [&] {
            return w.screen->rows() == before &&
                   std::all_of(kept.begin(), kept.end(), [](const auto& row) { return !row.isNull(); });
        };
        w.row("s2")->chip(Mark::absent)->click();
        QTest::qWait(1);
        QVERIFY(sameRows());
        QVERIFY(w.row("s2")->chip(Mark::absent)->isChecked());
        QVERIFY(!w.row("s1")->chip(Mark::absent)->isChecked());

        Student& renamed = *mutableData(w.app).students.find("s3");
        renamed.name = "Renamed Student";
        // The name was changed directly in the data, so the screen learns of it through this
        // notification; the flag says that students changed.
        w.app.notify(Changes{Change::students});
        QVERIFY(sameRows());
        QCOMPARE(w.row("s3")->findChild<ElidedLabel*>(QStringLiteral("studentName"))->text(),
                 QStringLiteral("Renamed Student"));

        // The day before has no marks: the same rows show none.
        w.screen->setDate(LocalTime::date(2025, 3, 13));
        QVERIFY(sameRows());
        QVERIFY(!w.row("s2")->chip(Mark::absent)->isChecked());
        w.screen->setDate(LocalTime::date(2025, 3, 14));
        // The mark comes back from the data of the 14th, not from the chip, which showed the 13th
        // in between.
        QVERIFY(w.row("s2")->chip(Mark::absent)->isChecked());

        Student newcomer("Newcomer");
        newcomer.id = "s9";
        newcomer.classId = "c1";
        newcomer.roll = "9";
        mutableData(w.app).students.put(newcomer.id, newcomer);
        // The same kind of change as the renaming, but now the set of students differs, so six
        // rows are expected and no row pointer from before is used again.
        w.app.notify(Changes{Change::students});
        QCOMPARE(w.screen->rows().size(), std::size_t{6});
        QVERIFY(w.row("s9") != nullptr);
        // Rows made again have to take their marks from the stored day, or this absence would
        // vanish from view.
        QVERIFY(w.row("s2")->chip(Mark::absent)->isChecked());
    }

    // A large class: the rows a window shows are made at once, the rest in roll order as the reader scrolls
    // down to them, each with the mark the day holds when it is made; a mark keeps the rows made.
    void aLargeClassMakesItsRowsAsTheyComeIntoSight() {
        test::TempFolder folder;
        AttendanceWindow w(folder.path());
        addClassWithStudents(w.app, 40);
        QCoreApplication::processEvents();
        const std::size_t first = w.screen->rows().size();
        // The number made at first depends on the window, so just its bounds are checked: at least
        // kRowsAtOnce, and fewer than 40 so that there are rows left for the steps below.
        QVERIFY2(first >= AttendanceScreen::kRowsAtOnce && first < 40, qPrintable(QString::number(first)));
        // A mark on a student whose row is still to come.
        setAttendanceMark(w.app, "c1", kTermDay, *w.app.data().students.find("s40"), Mark::late);
        w.row("s1")->chip(Mark::absent)->click();
        QTest::qWait(1);
        // Neither the mark on the unmade row of s40 nor the click on s1 may add rows or drop any.
        QCOMPARE(w.screen->rows().size(), first);

        // The keyboard reaches the rows still to come: Tab from the last row made goes on to the next one.
        w.window.activateWindow();
        // The leave chip is the last stop in a row and the present chip the first, so one Tab from
        // here should land on the present chip of the next row.
        QPushButton* lastChip = w.screen->rows().back()->chip(Mark::leave);
        lastChip->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(w.screen->rows().size() > first);
        // Rows count from 0, so the index equal to the old count is the first row that was added.
        QCOMPARE(QApplication::focusWidget(), w.screen->rows().at(first)->chip(Mark::present));

        QScrollBar* bar = w.screen->scrollArea()->verticalScrollBar();
        // New rows lengthen the list and move its end, so the bar is sent to its new maximum each
        // time. The limit of 40 steps makes a list that stops growing fail at the count below
        // instead of looping forever.
        for (int step = 0; step < 40 && w.screen->rows().size() < 40; ++step) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        const std::vector<AttendanceRow*> all = w.screen->rows();
        QCOMPARE(all.size(), std::size_t{40});
        // Expects s1 to s40 in number order: sorted as text, s10 would come before s2.
        for (std::size_t i = 0; i < all.size(); ++i)
            QCOMPARE(all[i]->studentId(), "s" + std::to_string(i + 1));
        // The mark was set while s40 had no row, so the row must have read it from the day when it
        // was made.
        QVERIFY(w.row("s40")->chip(Mark::late)->isChecked());
        QVERIFY(w.row("s1")->chip(Mark::absent)->isChecked());
        QVERIFY(w.screen->countsText().contains(QStringLiteral("Absent: 1   Late: 1")));
    }

    void rowsPutTheirChipsUnderTheNameBelowAWindowOf720_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("section");  // less than the window: the rail takes the rest
        QTest::addColumn<bool>("wide");
        // The width of the window decides, not that of the section: a section of 719 in a window
        // of 719 is narrow, while one of 632 in a window of 720 is wide.
        QTest::newRow("719 window") << 719 << 719 << false;
        QTest::newRow("720 window, section narrower") << 720 << 632 << true;
        QTest::newRow("760 window beside the rail") << 760 << 672 << true;
    }
    void rowsPutTheirChipsUnderTheNameBelowAWindowOf720() {
        QFETCH(int, window);
        QFETCH(int, section);
        QFETCH(bool, wide);
        test::TempFolder folder;
        // Starts at 1100, so the narrow case also proves that rows already made change their
        // layout on a resize.
        AttendanceWindow w(folder.path(), 1100);
        AttendanceWindow::fill(w.app);
        w.window.resize(window, 760);
        // The screen is in no layout, so it does not follow the window and has to be given its own
        // width, smaller by 88 where the rail takes its share.
        w.screen->resize(section, 760);
        QCOMPARE(w.row("s1")->isWide(), wide);
        // A day drawn afresh lays its rows out the same way.
        w.screen->setDate(LocalTime::date(2025, 3, 13));
        QCOMPARE(w.row("s1")->isWide(), wide);
    }
};

TESSARO_UI_TEST(AttendanceScreenTest);

}  // namespace tessaro::test

#include "attendance_screen_test.moc"
