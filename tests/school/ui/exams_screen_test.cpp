// The Exams section, the exam editor, the marks grid and the report card over a real app state.
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/school/ui/exam_editor_form.h"
#include "app/school/ui/exams_screen.h"
#include "app/school/ui/marks_grid.h"
#include "app/school/ui/report_card_preview.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/modal_overlay.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/state/attendance_operations.h"
#include "app/state/store_access.h"
#include "tests/school/ui/school_ui_fixture.h"
#include "tests/shell/ui/documents/document_test_support.h"

namespace tessaro::test {

namespace {

// Drives the exam editor, marks grid, confirm question and report card as a user would, over a
// real AppState kept in a temporary folder. A test that opens a dialog first registers a callback
// for it and then makes the call that opens it; the callback types, clicks and closes the dialog,
// and the test checks the captured results after the call returns. Marks are checked in two
// places, in memory through the app's data and on disk through exams.json, because typed marks
// wait for a pause, a flush or a close before they are taken.
struct ExamsWindow {
    // The clock is fixed at kTermDay, so no result depends on the day the tests run. The data is
    // loaded before the class is added, and the tests then rely on that class being c1 with
    // students s1, s2 and s3.
    explicit ExamsWindow(const std::filesystem::path& folder) : app(folder, [] { return kTermDay; }) {
        app.loadAppData({"en"}, nullptr);
        addClassWithStudents(app, 3, {"English", "Maths"});
        window.resize(1100, 760);
        screen = new ExamsScreen(app, messenger, &window);
        screen->resize(1100, 760);
        window.show();
    }
    // Members are destroyed in reverse order, so the window goes first and takes its child screen
    // with it while the app and messenger given to that screen still exist. Keep app and messenger
    // above window.
    AppState app;
    RecordingMessenger messenger;
    QWidget window;
    ExamsScreen* screen = nullptr;
};

// The marks of the exam as exams.json holds them, or nothing when it holds no such exam.
std::optional<std::map<std::string, std::map<std::string, double>>> storedMarks(AppState& app,
                                                                                const std::string& examId) {
    // This reads the store, not the app's data, so a mark that is still only in memory does not
    // show here. An exam without marks gives an empty map, which is different from the nothing
    // returned for a missing document or exam.
    const auto stored = storeOf(app).readDoc("exams.json");
    if (!stored) return std::nullopt;
    for (const Json& record : *stored) {
        const Exam exam = Exam::fromJson(record);
        if (exam.id == examId) return exam.marks;
    }
    return std::nullopt;
}

// Selecting everything first makes the first key replace the old text. The keys arrive one at a
// time, so the cell sees the half-typed values too, which setText would skip.
void type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace

// Tests share nothing but the theme: each builds its own folder and ExamsWindow, so no exam or
// mark carries over from one to the next.
class ExamsScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { useAppTheme(); }

    void anExamIsMadeMarkedAndItsReportCardSaved() {
        test::TempFolder folder;
        test::TempFolder out;
        ExamsWindow w(folder.path());
        AnsweringFileDialogs dialogs;
        // The answer must be queued before anything asks for a file name: it stands in for the
        // user's choice when Save PDF is clicked further down.
        dialogs.answers.push_back(out.path() / "card.pdf");
        ScopedFileDialogs scoped(dialogs);

        QStringList seen;
        // The callbacks are nested in the order the dialogs open: editor, marks grid, report card.
        // Each is registered before the click that opens its dialog, since that click does not
        // come back to the test until the dialog is done with.
        whenShown<ExamEditorForm>([&](ExamEditorForm* editor) {
            QCOMPARE(editor->rowCount(), 2);
            editor->nameField()->setText(QStringLiteral("Mid-term exam"));
            editor->maxField(1)->setText(QStringLiteral("50"));
            // The new exam's marks grid opens at once.
            whenShown<MarksGrid>([&](MarksGrid* grid) {
                type(grid->cell("s1", "English"), QStringLiteral("90"));
                type(grid->cell("s1", "Maths"), QStringLiteral("12,5"));
                type(grid->cell("s2", "English"), QStringLiteral("90"));
                type(grid->cell("s2", "Maths"), QStringLiteral("12.5"));
                type(grid->cell("s3", "English"), QStringLiteral("80"));
                type(grid->cell("s3", "Maths"), QStringLiteral("x"));
                grid->flush();  // as a pause in typing would
                QVERIFY(grid->isInvalid("s3", "Maths"));
                QVERIFY(!grid->isInvalid("s1", "Maths"));
                // The figures are copied while the grid is still open, because closeForm below
                // ends it and the checks run after that.
                seen = grid->figures("s1") + grid->figures("s3");
                // The report card of the first student in the preview, saved as PDF.
                whenFormOpens(QStringLiteral("Report card"), [&](FormDialog* preview) {
                    buttonNamed(preview, QStringLiteral("Save PDF"))->click();
                    // The preview has to be closed here, or control would not return to the marks
                    // grid that opened it.
                    preview->reject();
                });
                grid->window()->findChildren<QToolButton*>(QStringLiteral("reportCard")).front()->click();
                closeForm(grid);
            });
            clickFormButton(editor, QStringLiteral("Save"));
        });
        // This one click runs the whole chain above; when it returns, the exam is saved, marked
        // and closed, and seen is filled.
        w.screen->newExamButton()->click();

        // s1 has 90 + 12.5 = 102.5 out of 100 + 50, which is 68.3 percent, grade C and rank 1. s3
        // lacks a valid Maths mark, so its total, percentage, grade and rank are all dashes rather
        // than figures from English alone.
        QCOMPARE(seen, (QStringList{QStringLiteral("102.5"), QStringLiteral("68.3"), QStringLiteral("C"),
                                    QStringLiteral("1"), QStringLiteral("\u2013"), QStringLiteral("\u2013"),
                                    QStringLiteral("\u2013"), QStringLiteral("\u2013")}));
        const Exam& exam = w.app.data().exams.begin()->second;
        QCOMPARE(exam.marks.at("s1").at("Maths"), 12.5);
        QVERIFY(!exam.marks.at("s3").contains("Maths"));  // the invalid cell stored nothing
        QCOMPARE(exam.marks.at("s2").at("Maths"), 12.5);
        // The grid wrote what it held when it closed.
        const auto stored = storeOf(w.app).readDoc("exams.json");
        QVERIFY(stored.has_value());
        // Taking the first record is enough because this test makes a single exam.
        QCOMPARE(Exam::fromJson(stored->at(0)).marks, exam.marks);
        QCOMPARE(dialogs.questions.size(), std::size_t{1});
        QCOMPARE(dialogs.questions[0].suggestedName, QStringLiteral("Student 1 Mid-term exam.pdf"));
        QVERIFY(readAll(out.path() / "card.pdf").startsWith("%PDF"));
    }

    // No flush is called in this test: the marks must reach the disk through the grid's own delay
    // after the last key.
    void typedMarksReachTheDiskOnceTypingPausesLatestFirst() {
        test::TempFolder folder;
        ExamsWindow w(folder.path());
        Exam exam("Final exam", "c1", "2025-03-14", {{"English", 100}});
        const std::string examId = exam.id;
        saveExam(serviceOf(w.app), exam);
        w.app.commit();

        MarksGrid grid(w.app, examId, &w.window);
        grid.show();
        // "4", then "45", then "45" cleared and "46": one keystroke after another, none of them written yet.
        type(grid.cell("s1", "English"), QStringLiteral("45"));
        type(grid.cell("s1", "English"), QStringLiteral("46"));
        type(grid.cell("s2", "English"), QStringLiteral("7"));
        QVERIFY(grid.hasUnsavedMarks());
        // Size 0 means the exam is stored but still without marks. The value can be read without a
        // check because the exam was saved and committed above.
        QCOMPARE(storedMarks(w.app, examId)->size(), std::size_t{0});
        // The pause takes the last typed marks and writes them.
        QTRY_VERIFY_WITH_TIMEOUT(!grid.hasUnsavedMarks(), 3000);
        QCOMPARE(grid.figures("s1").front(), QStringLiteral("46"));
        const auto stored = storedMarks(w.app, examId);
        QVERIFY(stored.has_value());
        QCOMPARE(stored->at("s1").at("English"), 46.0);
        QCOMPARE(stored->at("s2").at("English"), 7.0);
        QVERIFY(!w.app.hasOwedWrites());
    }

    // A row gives the mark held before, the parts typed with a pause after each, and the mark and
    // cell state expected at the end. -1 can stand for no mark because valid marks start at 0.
    void aCellsTextBecomesItsMarkOnlyWhenItIsAMark_data() {
        QTest::addColumn<double>("before");  // -1: no mark
        QTest::addColumn<QStringList>(
            "typing");                       // each part typed after the one before, then a pause; < erases
        QTest::addColumn<bool>("leave");     // Enter instead of the last pause
        QTest::addColumn<double>("stored");  // -1: no mark
        QTest::addColumn<bool>("invalid");
        QTest::newRow("101 into an empty cell stores nothing")
            << -1.0 << QStringList{"101"} << false << -1.0 << true;
        QTest::newRow("101 over 40 keeps 40") << 40.0 << QStringList{"101"} << false << 40.0 << true;
        // The pause at 10 takes 10 as a mark, then the next key makes the text 101, which is out
        // of range. The stored mark returns to 40, the value before typing began, not to the 10
        // taken on the way.
        QTest::newRow("a pause at 10, then 101: back to 40")
            << 40.0 << QStringList{"10", "1"} << false << 40.0 << true;
        QTest::newRow("95 over 40") << 40.0 << QStringList{"95"} << false << 95.0 << false;
        QTest::newRow("12,5 taken on leaving the cell")
            << -1.0 << QStringList{"12,5"} << true << 12.5 << false;
        QTest::newRow("101 on leaving the cell keeps 40")
            << 40.0 << QStringList{"101"} << true << 40.0 << true;
        // One backspace turns 101 into 10 and the 0 makes it 100, so the cell recovers from an
        // invalid state. It also shows that the maximum itself is a valid mark.
        QTest::newRow("101, then 100") << 40.0 << QStringList{"101", "<0"} << false << 100.0 << false;
    }
    void aCellsTextBecomesItsMarkOnlyWhenItIsAMark() {
        QFETCH(double, before);
        QFETCH(QStringList, typing);
        QFETCH(bool, leave);
        QFETCH(double, stored);
        QFETCH(bool, invalid);
        test::TempFolder folder;
        ExamsWindow w(folder.path());
        Exam exam("Final exam", "c1", "2025-03-14", {{"English", 100}});
        // With -1 the student gets no entry at all, so the cell starts empty instead of holding a
        // zero.
        if (before >= 0) exam.marks["s1"] = {{"English", before}};
        const std::string examId = exam.id;
        saveExam(serviceOf(w.app), exam);
        w.app.commit();

        MarksGrid grid(w.app, examId, &w.window);
        grid.show();
        QLineEdit* cell = grid.cell("s1", "English");
        cell->setFocus();
        // The old mark is selected so that the first part typed replaces it; later parts are added
        // at the cursor, which is how "10" and then "1" become 101.
        cell->selectAll();
        for (qsizetype i = 0; i < typing.size(); ++i) {
            QString text = typing[i];
            while (text.startsWith(QLatin1Char('<'))) {  // a backspace
                QTest::keyClick(cell, Qt::Key_Backspace);
                text = text.mid(1);
            }
            QTest::keyClicks(cell, text);
            // Each keystroke's text so far is no mark of its own: nothing is taken before the pause.
            if (i == 0) QCOMPARE(w.app.data().exams.find(examId)->marks, exam.marks);
            // Only the last part can end with Enter, and then no flush follows, so those rows
            // prove that leaving the cell takes the mark by itself.
            if (leave && i + 1 == typing.size()) {
                QTest::keyClick(cell, Qt::Key_Return);
            } else {
                grid.flush();
            }
        }
        const auto& marks = w.app.data().exams.find(examId)->marks;
        // A missing student entry and an entry without English both read as -1, so the check does
        // not depend on which of the two the grid leaves behind.
        const auto mark = [&]() -> double {
            const auto s1 = marks.find("s1");
            if (s1 == marks.end() || !s1->second.contains("English")) return -1;
            return s1->second.at("English");
        };
        QCOMPARE(mark(), stored);
        QCOMPARE(grid.isInvalid("s1", "English"), invalid);
        QCOMPARE(grid.problemText(),
                 invalid ? QStringLiteral("Marks for English must be between 0 and 100.") : QString());
        QVERIFY(!grid.hasUnsavedMarks());
        // Memory and disk must agree in the refused rows as well: a rejected text may not leave an
        // earlier half-typed mark in the file.
        QCOMPARE(storedMarks(w.app, examId), std::optional(marks));
    }

    void closingTheMarksAsksOnlyForACellThatHoldsNoMark_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asked");
        QTest::newRow("a mark: closes at once") << "85" << false;
        QTest::newRow("no mark: asks") << "850" << true;
    }
    // 85 lies within 0 to 100 and is taken by the closing itself, without a flush. 850 is no mark,
    // so closing asks first, and the cancel click must leave the dialog open.
    void closingTheMarksAsksOnlyForACellThatHoldsNoMark() {
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        test::TempFolder folder;
        ExamsWindow w(folder.path());
        Exam exam("Final exam", "c1", "2025-03-14", {{"English", 100}});
        saveExam(serviceOf(w.app), exam);
        w.app.commit();
        bool sawQuestion = false;
        bool keptOpen = false;
        whenShown<MarksGrid>([&](MarksGrid* grid) {
            QLineEdit* cell = grid->cell("s1", "English");
            cell->setFocus();
            QTest::keyClicks(cell, typed);
            // The handler is set up for both rows; in the row that must not ask, sawQuestion
            // simply stays false.
            whenModalIs<ConfirmDialog>(&w.window, [&](ConfirmDialog* question) {
                sawQuestion = question->windowTitle() == QStringLiteral("Discard changes?");
                question->cancelButton()->click();
            });
            // Closing may destroy the dialog, so a QPointer is used: it turns null then, where a
            // plain pointer would dangle.
            QPointer<QWidget> form = grid->window();
            QTest::keyClick(cell, Qt::Key_Escape);
            QCoreApplication::processEvents();
            keptOpen = form != nullptr && form->isVisible();
            // A dialog that stayed open must still be closed here, because showMarksDialog below
            // returns only after that.
            if (keptOpen) closeForm(grid);
        });
        showMarksDialog(&w.window, w.app, w.messenger, exam);
        QCOMPARE(sawQuestion, asked);
        QCOMPARE(keptOpen, asked);
        const auto& marks = w.app.data().exams.find(exam.id)->marks;
        QCOMPARE(marks.contains("s1") && marks.at("s1").contains("English"), !asked);
    }

    // With 100 as the maximum, 90 must show the success colour and 10 the danger colour, straight
    // from the stored marks.
    void gradesShowTheirColoursOnOpeningAndColumnsFollowTheWindow() {
        test::TempFolder folder;
        ExamsWindow w(folder.path());
        Exam exam("Final exam", "c1", "2025-03-14", {{"English", 100}});
        exam.marks["s1"] = {{"English", 90}};
        exam.marks["s2"] = {{"English", 10}};
        saveExam(serviceOf(w.app), exam);
        w.app.commit();
        auto* grid = new MarksGrid(w.app, exam.id, &w.window);
        grid->show();
        QCoreApplication::processEvents();
        // Marks stored before the grid opened: nothing was typed in this session.
        const AppColors colors = appColorsOf(grid);
        QCOMPARE(grid->gradeColor("s1"), colors.success);
        QCOMPARE(grid->gradeColor("s2"), colors.danger);

        const auto studentColumn = [&] {
            return grid->findChild<QLabel*>(QStringLiteral("studentHead"))->width();
        };
        QCOMPARE(studentColumn(), 200);
        // 599 and 600 sit on either side of the switch: the student column is 130 wide below 600
        // and 200 from there on. The grid is narrower than 600 both times, at 560 and 580, so the
        // window's width decides and not the grid's own.
        w.window.resize(599, 760);
        grid->resize(560, 500);
        QTRY_COMPARE(studentColumn(), 130);
        w.window.resize(600, 760);
        grid->resize(580, 500);
        QTRY_COMPARE(studentColumn(), 200);
        delete grid;
    }

    void theMarksDialogGrowsWithItsRowsBeforeAnythingScrolls_data() {
        QTest::addColumn<int>("students");
        QTest::addColumn<bool>("fillsTheRoom");
        QTest::newRow("a few rows: a short dialog") << 3 << false;
        QTest::newRow("a large class: as tall as the window allows") << 40 << true;
    }
    // Three students must give a dialog shorter than the room with nothing to scroll; forty must
    // fill the room and leave the rest to the dialog's body.
    void theMarksDialogGrowsWithItsRowsBeforeAnythingScrolls() {
        QFETCH(int, students);
        QFETCH(bool, fillsTheRoom);
        test::TempFolder folder;
        ExamsWindow w(folder.path());
        addClassWithStudents(w.app, students, {"English", "Maths"});
        Exam exam("Final exam", "c1", "2025-03-14", {{"English", 100}, {"Maths", 100}});
        saveExam(serviceOf(w.app), exam);
        w.app.commit();
        // The -1 values mean not measured. If the grid did not open inside an overlay with a card,
        // cardHeight stays -1 and the check after the dialog fails with a clear message.
        int cardHeight = -1;
        int room = 0;
        int gridScrolls = -1;
        int bodyScrolls = -1;
        whenShown<MarksGrid>([&](MarksGrid* grid) {
            auto* overlay = qobject_cast<ModalOverlay*>(grid->window());
            if (overlay != nullptr && overlay->card() != nullptr) {
                cardHeight = overlay->card()->height();
                // The room is 90 percent of the overlay's height, but at least 48 pixels must stay
                // free. At a height of 760 that is the smaller of 684 and 712, so 684; below 480
                // the 48 pixels decide.
                room = std::min(overlay->height() * 9 / 10, overlay->height() - 48);
                gridScrolls = 0;
                bodyScrolls = 0;
                for (QScrollArea* scroll : overlay->card()->findChildren<QScrollArea*>()) {
                    // A scroll bar's maximum is the number of pixels that do not fit, 0 when all
                    // is visible. It is added to the grid's sum for areas inside the grid and to
                    // the body's sum for the others.
                    const int hidden = scroll->verticalScrollBar()->maximum();
                    (grid->isAncestorOf(scroll) ? gridScrolls : bodyScrolls) += hidden;
                }
            }
            closeForm(grid);
        });
        showMarksDialog(&w.window, w.app, w.messenger, exam);
        QVERIFY2(cardHeight > 0, "the marks opened as a dialog");
        // The grid never stops at a height of its own: the dialog takes the room first, then its body
        // scrolls.
        QCOMPARE(gridScrolls, 0);
        QCOMPARE(cardHeight >= room - 2, fillsTheRoom);
        QCOMPARE(bodyScrolls > 0, fillsTheRoom);
    }

    void deletingAnExamAsksAndCancelKeepsTheEditorWithItsEdits_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("cancel keeps the editor") << false;
        QTest::newRow("delete closes it") << true;
    }
    // The name is edited before Delete is clicked, so the cancel row can prove that the same
    // editor comes back with its unsaved text.
    void deletingAnExamAsksAndCancelKeepsTheEditorWithItsEdits() {
        QFETCH(bool, confirmed);
        test::TempFolder folder;
        ExamsWindow w(folder.path());
        Exam exam("Final exam", "c1", "2025-03-14", {{"English", 100}});
        saveExam(serviceOf(w.app), exam);
        w.app.commit();
        bool keptOpen = false;
        QString keptName;
        whenShown<ExamEditorForm>([&](ExamEditorForm* editor) {
            editor->nameField()->setText(QStringLiteral("Final exam, second try"));
            // The question opens from within the Delete click, so its answer has to be arranged
            // before that click.
            whenModalIs<ConfirmDialog>(&w.window, [&](ConfirmDialog* question) {
                (confirmed ? question->confirmButton() : question->cancelButton())->click();
            });
            QPointer<QWidget> form = editor->window();
            clickFormButton(editor, QStringLiteral("Delete"));
            QCoreApplication::processEvents();
            keptOpen = form != nullptr && form->isVisible();
            if (keptOpen) {
                keptName = editor->nameField()->text();
                closeForm(editor);
            }
        });
        showExamEditor(&w.window, w.app, w.messenger, "c1", &exam);
        QCOMPARE(keptOpen, !confirmed);
        // keptName is filled only when the editor stayed open; after a confirmed delete there is
        // no field left to read.
        if (keptOpen) QCOMPARE(keptName, QStringLiteral("Final exam, second try"));
        QCOMPARE(w.app.data().exams.contains(exam.id), !confirmed);
    }

    void aReportCardOfAnotherYearReadsThatYearsAttendanceFirst() {
        test::TempFolder folder;
        std::string examId;
        {
            // This window and its app live in a block of their own, so they are gone before a
            // second app opens the same folder. The second one must find the 2023 attendance on
            // disk, not in memory.
            ExamsWindow w(folder.path());
            const Student& s1 = *w.app.data().students.find("s1");
            // Two days attended of three counted in May 2023; the day after the exam does not count.
            setAttendanceMark(w.app, "c1", LocalTime::date(2023, 5, 2), s1, Mark::present);
            setAttendanceMark(w.app, "c1", LocalTime::date(2023, 5, 3), s1, Mark::late);
            setAttendanceMark(w.app, "c1", LocalTime::date(2023, 5, 4), s1, Mark::absent);
            setAttendanceMark(w.app, "c1", LocalTime::date(2023, 6, 2), s1, Mark::absent);
            Exam exam("Final exam", "c1", "2023-06-01", {{"English", 100}});
            exam.marks["s1"] = {{"English", 70}};
            examId = exam.id;
            saveExam(serviceOf(w.app), exam);
            w.app.commit();
        }
        ExamsWindow w(folder.path());
        QVERIFY(w.app.data().attendance.find(attendanceKey("c1", "2023-05-02")) == nullptr);  // not read yet
        const auto document =
            reportCardDocumentOf(w.app, *w.app.data().exams.find(examId), *w.app.data().students.find("s1"));
        QVERIFY(document.has_value());
        const std::unique_ptr<QWidget> card(document->build());
        // Present and late both count as attended, so 2 of 3 days give 67 percent; counting the
        // absence on 2 June would give 50. The characters around the figure are a left-to-right
        // isolate and its end, which keep the number in order within Arabic text.
        QVERIFY(labelTexts(*card).contains(QStringLiteral("\u206667%\u2069")));
    }

    void aFailedMarksWriteIsShownOnceAndOwedUntilAWriteSucceeds() {
        test::TempFolder folder;
        ExamsWindow w(folder.path());
        Exam exam("Final exam", "c1", "2025-03-14", {{"English", 100}});
        const std::string examId = exam.id;
        saveExam(serviceOf(w.app), exam);
        w.app.commit();
        // A folder in the way of exams.json: every write of it fails until it goes.
        const std::filesystem::path file = storeOf(w.app).folder().fileFor("exams.json");
        std::filesystem::remove(file);
        // The folder gets a child so that it is not empty, and a plain remove cannot clear it out
        // of the way either.
        std::filesystem::create_directories(file / "blocked");

        auto* grid = new MarksGrid(w.app, examId, &w.window);
        grid->show();
        type(grid->cell("s1", "English"), QStringLiteral("5"));
        QVERIFY(grid->hasUnsavedMarks());
        grid->flush();
        QVERIFY(w.app.hasOwedWrites());
        // The first message is remembered to compare it with the current one after the second
        // failure. The same pointer means that no new message replaced it.
        QPointer<SnackBar> shown = SnackBar::current();
        QVERIFY(shown != nullptr);
        type(grid->cell("s2", "English"), QStringLiteral("6"));
        grid->flush();
        QCOMPARE(SnackBar::current(), shown.data());                 // no second message
        QCOMPARE(grid->figures("s2").front(), QStringLiteral("6"));  // the marks stay in memory

        // remove_all is needed because the folder has a child. From here on exams.json can be
        // written again.
        std::filesystem::remove_all(file);
        type(grid->cell("s3", "English"), QStringLiteral("7"));
        grid->flush();
        QVERIFY(!w.app.hasOwedWrites());
        const auto stored = storeOf(w.app).readDoc("exams.json");
        QVERIFY(stored.has_value());
        // The write that succeeds must carry the marks of s1 and s2 from the failed attempts too,
        // not just the 7 typed last.
        QCOMPARE(Exam::fromJson(stored->at(0)).marks, w.app.data().exams.find(examId)->marks);
        delete grid;
    }
};

TESSARO_UI_TEST(ExamsScreenTest);

}  // namespace tessaro::test

#include "exams_screen_test.moc"
