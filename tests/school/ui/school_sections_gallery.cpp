// Renders the Attendance and Exams sections and the register, marks and report card dialogs with example data
// to PNG files, in English and Arabic, wide and narrow. Usage: school_sections_gallery <folder>
#include <QApplication>
#include <QDir>

#include "app/school/ui/attendance_register.h"
#include "app/school/ui/attendance_screen.h"
#include "app/school/ui/exams_screen.h"
#include "app/school/ui/marks_grid.h"
#include "app/school/ui/report_card_preview.h"
#include "app/shell/translate.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/modal_overlay.h"
#include "app/shell/ui/theme.h"
#include "app/state/store_access.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/gallery_kit.h"

using namespace tessaro;
using test::settle;

namespace {

// Fixed, so that the dates in the pictures don't depend on the day of the run. It is also the last
// day that addExamples marks, so the register opened with this clock shows a day that is partly
// filled in.
constexpr LocalTime kNow{2025, 3, 14, 9, 30, 0, 0};

// Writes straight into the stores, with no touch or commit, and tells the listeners once by the
// notify at the end. Classes and students get ids by hand ("c0", "s0") because main names them
// later; the exams keep the ids they are built with, so main has to look one up.
void addExamples(AppState& app) {
    const char* names[] = {"Amina Okafor",    "Brian Silva",  "Chloe Haddad", "Daniel Mensah",
                           "Esther Nakamura", "Farid Rahman", "Grace Otieno", "Hassan Usman"};
    // Gives "Grade 4" (c0) to "Grade 7" (c3). Only c0 gets students, exams and attendance; the
    // other three stay empty.
    for (int c = 0; c < 4; ++c) {
        ClassGroup group("Grade " + std::to_string(c + 4), c);
        group.id = "c" + std::to_string(c);
        group.section = "A";
        group.subjects = {"English", "Mathematics", "Science", "Art"};
        mutableData(app).classes.put(group.id, group);
    }
    Exam exam("Mid-term exam", "c0", "2025-03-10",
              {{"English", 100}, {"Mathematics", 100}, {"Science", 100}, {"Art", 50}});
    Exam test("Monthly test", "c0", "2025-02-20", {{"English", 20}, {"Mathematics", 20}});
    for (int i = 0; i < 8; ++i) {
        Student s(names[i]);
        s.id = "s" + std::to_string(i);
        s.classId = "c0";
        s.roll = std::to_string(i + 1);
        mutableData(app).students.put(s.id, s);
        // Only s0 to s5 have mid-term marks, so s6 and s7 appear without any. The marks stay
        // within each subject's maximum: Mathematics falls from 95 to 95 - 5 * 11 = 40, and Art
        // rises from 30 to 35 of 50.
        if (i < 6) {
            exam.marks[s.id] = {{"English", 60.0 + i * 6},
                                {"Mathematics", 95.0 - i * 11},
                                {"Science", 70.5 + i},
                                {"Art", 30.0 + i}};
        }
        // All eight students have marks here. With a maximum of 20, English reaches at most 15 + 4
        // = 19 and Mathematics 12 + 7 = 19.
        test.marks[s.id] = {{"English", 15.0 + i % 5}, {"Mathematics", 12.0 + i}};
        for (int d = 1; d <= 14; ++d) {
            const LocalTime day = LocalTime::date(2025, 3, d);
            // Days with a weekday number above 5 get no attendance. On the 14th the students s5 to
            // s7 are left out, so that day has both marked and unmarked students.
            if (day.weekday() > 5 || (d == 14 && i > 4)) continue;
            const std::string key = attendanceKey("c0", dayKey(day));
            // Students are the outer loop, so a day comes up again for each later student. Only
            // the first one creates its record, with no marks; the others add theirs to the same
            // record.
            if (!mutableData(app).attendance.contains(key))
                mutableData(app).attendance.put(key, AttendanceDay("c0", dayKey(day), {}));
            // Spreads the marks by the sum of student and day: s4 on the 14th gives 18 and is
            // absent, s0 on the 14th gives 14 and is late, s3 on the 10th gives 13 and is on
            // leave. No sum here reaches a common multiple of two divisors, so the order of the
            // tests doesn't matter.
            const Mark mark = (i + d) % 9 == 0    ? Mark::absent
                              : (i + d) % 7 == 0  ? Mark::late
                              : (i + d) % 13 == 0 ? Mark::leave
                                                  : Mark::present;
            mutableData(app).attendance.find(key)->marks[s.id] = mark;
        }
    }
    // Put only now, when the loop has filled in the marks of both.
    mutableData(app).exams.put(exam.id, exam);
    mutableData(app).exams.put(test.id, test);
    app.notify(Changes::all());
}

// Saves the window with the dialog that `open` shows over it, as the user sees both, then closes the dialog.
void saveWithDialog(QWidget& window, const QString& file, const std::function<void()>& open) {
    // Registered before open(), so that it is already waiting when the dialog appears. The picture
    // is taken before the reject, while the overlay is still there to be drawn.
    test::whenModalIs<ModalOverlay>(nullptr, [&window, file](ModalOverlay* overlay) {
        settle();
        test::grabWithLayer(window, overlay).save(file);
        overlay->reject();
    });
    open();
}

}  // namespace

// The QApplication has to exist before fonts, theme and widgets. One app state serves all the
// pictures: it is loaded from an empty temporary folder first, and the examples are added
// afterwards.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    registerBundledFonts();
    applyTheme(application, lightTheme());
    const QString folder = test::outputFolder(argc, argv, "school-sections-gallery");
    test::TempFolder data;
    AppState app(data.path(), [] { return kNow; });
    app.loadAppData({"en"}, nullptr);
    addExamples(app);
    test::RecordingMessenger messenger;
    // front() needs at least one exam of c0, which addExamples provides. The id is kept, and each
    // dialog looks the exam up again by it.
    const std::string examId = app.data().examsOfClass("c0").front()->id;

    for (const char* language : {"en", "ar"}) {
        // Language and direction are set before any window of this pass is built, so the new
        // widgets start out with both.
        l10n::loadLanguage(language, &readCatalogueResource);
        const Qt::LayoutDirection direction =
            std::string(language) == "ar" ? Qt::RightToLeft : Qt::LeftToRight;
        QApplication::setLayoutDirection(direction);
        for (QSize size : {QSize(1400, 900), QSize(420, 800)}) {
            // Ends the file name, for example "-ar-narrow" for Arabic at 420 pixels, since 420 is
            // not above 700.
            const QString tag = QStringLiteral("-%1-%2").arg(
                QLatin1String(language),
                size.width() > 700 ? QStringLiteral("wide") : QStringLiteral("narrow"));
            // Builds a new window for each picture, so nothing carries over from the one before,
            // and settles before the grab.
            const auto shoot = [&](const QString& name, const std::function<QWidget*(QWidget*)>& make) {
                test::ShotWindow window(size);
                window.showScreen(make);
                settle();
                test::savePng(window.grab().toImage(), folder, name + tag);
            };
            shoot(QStringLiteral("attendance"), [&](QWidget* p) {
                auto* screen = new AttendanceScreen(app, p);
                screen->setDate(LocalTime::date(2025, 3, 14));
                return screen;
            });
            shoot(QStringLiteral("exams"), [&](QWidget* p) { return new ExamsScreen(app, messenger, p); });
            // The register, the marks and the report card in their dialogs over the section that opens them.
            const auto shootDialog = [&](const QString& name, const std::function<void(QWidget*)>& open) {
                test::ShotWindow window(size);
                auto* screen = window.showScreen<AttendanceScreen>(
                    [&](QWidget* parent) { return new AttendanceScreen(app, parent); });
                // Needs the whole path with its extension, as saveWithDialog saves to exactly the
                // name it is given.
                saveWithDialog(window, folder + QLatin1Char('/') + name + tag + QStringLiteral(".png"),
                               [&] { open(screen); });
            };
            shootDialog(QStringLiteral("register"),
                        [&](QWidget* over) { showAttendanceRegister(over, app, "c0", kNow); });
            shootDialog(QStringLiteral("marks"), [&](QWidget* over) {
                showMarksDialog(over, app, messenger, *app.data().exams.find(examId));
            });
            // s0 has marks in both example exams, so the card is filled whichever of them examId
            // names.
            shootDialog(QStringLiteral("report-card"), [&](QWidget* over) {
                showReportCard(over, app, messenger, *app.data().exams.find(examId),
                               *app.data().students.find("s0"));
            });
        }
    }
    return 0;
}
