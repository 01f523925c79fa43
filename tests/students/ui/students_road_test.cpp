/*
 * Drives the students section end to end through its own widgets, over a real data folder, and
 * checks the outcome in the widgets and snack texts, in the app data in memory and, where saving
 * matters, in a second start over the same folder. init gives each test a fresh temporary folder,
 * scripted file dialogs and a Road, and cleanup drops them. Dialogs are modal, so a test queues
 * what to do in one with whenModalOpens before the call that opens it, and reads the captured
 * results once that call returns. Amounts are whole cents: 4000 shows as $40.00.
 */
#include "tests/students/ui/students_road_test.h"
#include "tests/shell/ui/ui_test_registry.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <future>
#include <memory>

#include "app/catalogue/ui/suppliers_screen.h"
#include "app/shell/ui/busy_overlay.h"
#include "app/shell/ui/documents/document_preview.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/text_clipboard.h"
#include "app/state/app_state.h"
#include "app/state/catalogue_operations.h"
#include "app/state/items_operations.h"
#include "app/state/school_operations.h"
#include "app/state/store_access.h"
#include "app/state/students_operations.h"
#include "app/students/statement.h"
#include "app/students/ui/charge_monthly_form.h"
#include "app/students/ui/fee_receipt_document.h"
#include "app/students/ui/fee_statement_document.h"
#include "app/students/ui/student_list_model.h"
#include "app/students/ui/student_picker_form.h"
#include "app/students/ui/students_screen.h"
#include "app/students/ui/students_section.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

namespace fs = std::filesystem;

// The clock stands still at 14 March 2025. The month the fee run starts with and the year in
// receipt number F-2025-0001 depend on it, so the expected texts hold on whatever day the tests
// run.
LocalTime fixedNow() {
    return LocalTime{2025, 3, 14, 10, 0};
}

// The program over one data folder: the app state and the Students section in a window.
struct Road {
    // Loads the folder's data before the section is built over it, so a Road made on a folder
    // already in use starts with the earlier students, charges and entries in its list.
    explicit Road(const QString& folder) {
        app = std::make_unique<AppState>(fs::path(folder.toStdString()), fixedNow);
        app->loadAppData({}, nullptr);
        window = makeWindow(1000, 720);
        auto* layout = new QVBoxLayout(window.get());
        section = new StudentsSection(*app, messenger, window.get());
        layout->addWidget(section);
        section->show();
    }
    // Dereferences the section's pointer unchecked, so it needs a section that has already built
    // its students screen.
    StudentsScreen& screen() const { return *section->studentsScreen(); }
    // Needs at least one student, since begin() is dereferenced unchecked. The reference lets a
    // test write straight into the app data, and it must not be used after the Road it came from
    // is replaced.
    Student& onlyStudent() const { return mutableData(*app).students.begin()->second; }

    // The order of these members matters: they are destroyed from last to first, so the window and
    // the section inside it go before the app state and the messenger, which the section was given
    // by reference.
    RecordingMessenger messenger;
    std::unique_ptr<AppState> app;
    std::unique_ptr<QWidget> window;
    // Owned by the window through Qt's parent and child tree; it must not be deleted here.
    StudentsSection* section = nullptr;
};

// Destroyed from last to first: the Road goes while its folder still exists, then the scoped
// replacement of the file dialogs, then the answers object that replacement was given, and the
// folder last.
struct Fixture {
    QTemporaryDir dir;
    AnsweringFileDialogs dialogs;
    std::unique_ptr<ScopedFileDialogs> scopedDialogs;
    std::unique_ptr<Road> road;
};
// Shared by the test methods, and set only between init and cleanup.
std::unique_ptr<Fixture> fixture;

// The fee is in cents, and order sets the place among the sorted classes. The id is taken from
// what saveClass returns, not from the local group.
std::string addClass(AppState& app, const std::string& name, std::int64_t order, std::int64_t fee) {
    ClassGroup group(name, order);
    group.monthlyFee = fee;
    return saveClass(app, group).id;
}

// Only the name is typed, so the class is whatever the editor starts with. The callers add a
// single class first, which leaves one to choose from.
void addStudentThroughTheEditor(StudentsScreen& screen, const QString& name) {
    whenModalOpens([name](QWidget* modal) {
        modal->findChild<OutlinedField*>(QStringLiteral("studentName"))->setText(name);
        modal->findChild<QPushButton*>(QStringLiteral("saveStudent"))->click();
    });
    screen.addStudent();
}

// Runs the monthly run with its starting choices; the preview sentence it showed.
QString chargeThisMonth(StudentsScreen& screen) {
    QString preview;
    whenModalOpens([&preview](QWidget* modal) {
        preview = modal->findChild<QLabel*>(QStringLiteral("monthPreview"))->text();
        modal->findChild<QPushButton*>(QStringLiteral("chargeFees"))->click();
    });
    // The handler writes to preview by reference, which holds because the dialog opens and closes
    // within this call.
    screen.chargeMonthlyFees();
    return preview;
}

}  // namespace

// A failed QVERIFY returns from here, so no Road is built over a folder that could not be made.
// The scripted dialogs are put in place before the Road that will ask them.
void StudentsRoadTest::init() {
    fixture = std::make_unique<Fixture>();
    QVERIFY(fixture->dir.isValid());
    fixture->scopedDialogs = std::make_unique<ScopedFileDialogs>(fixture->dialogs);
    fixture->road = std::make_unique<Road>(fixture->dir.path());
}

// Qt Test calls this after a failed test too, so no window or folder is carried into the next one.
void StudentsRoadTest::cleanup() {
    fixture.reset();
}

// Follows one fee all the way: the balance goes from 0 to 4000 with the monthly run and back to 0
// with the payment, and a second start must find the same.
void StudentsRoadTest::aFeeIsChargedCollectedAndPrintedAndSurvivesARestart() {
    Road& road = *fixture->road;
    addClass(*road.app, "Grade 1", 1, 4000);
    addStudentThroughTheEditor(road.screen(), QStringLiteral("Amina Haddad"));
    QCOMPARE(road.app->data().students.size(), std::size_t{1});
    QCOMPARE(road.onlyStudent().number, std::string("S-000001"));
    QCOMPARE(road.screen().model()->rowCount(), 1);

    // The run shows it is busy while it works and gives the cursor back when it is done.
    std::optional<Qt::CursorShape> cursorDuringRun;
    {
        // The notice about changed charges arrives while the run is still at work, so this is a
        // point inside it where the cursor can be read. The optional stays empty if no notice
        // comes or no override cursor is set, and the comparison below catches both.
        const AppStateSubscription busy(*road.app, Change::charges, [&cursorDuringRun] {
            if (const QCursor* cursor = QApplication::overrideCursor()) cursorDuringRun = cursor->shape();
        });
        // U+2066 and U+2069 are the Unicode left-to-right isolate and its end. They keep the
        // amount in one piece inside right-to-left text, and expected strings have to carry them
        // to match.
        QCOMPARE(chargeThisMonth(road.screen()),
                 QStringLiteral("1 students will be charged \u2066$40.00\u2069 in total for March 2025."));
    }
    QCOMPARE(cursorDuringRun, std::optional<Qt::CursorShape>(Qt::WaitCursor));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(snackText(), QStringLiteral("Fees charged to 1 students."));
    QCOMPARE(road.onlyStudent().balance, std::int64_t{4000});
    QCOMPARE(road.screen().model()->index(0).data(StudentListModel::PillRole).toString(),
             QStringLiteral("Owes \u2066$40.00\u2069"));

    const fs::path pdf = fs::path(fixture->dir.path().toStdString()) / "receipt.pdf";
    // The answer must be waiting before "Save PDF" is pressed, because the file question is asked
    // during that click.
    fixture->dialogs.answers.push_back(pdf);
    QString amountShown, snackAtReceipt, previewTitle;
    // The receipt preview opens from inside the click on the save button, so its handler is queued
    // within the first handler and before that click. The snack text is read while the preview is
    // open, which shows that the payment is announced by then.
    whenModalOpens([&](QWidget* modal) {
        amountShown = modal->findChild<MoneyField*>(QStringLiteral("collectAmount"))->text();
        whenModalOpens([&](QWidget* preview) {
            snackAtReceipt = snackText();
            previewTitle = static_cast<FormDialog*>(preview)->title();
            buttonNamed(preview, QStringLiteral("Save PDF"), false)->click();
            // Without this the preview would stay open and runRowAction would not return.
            static_cast<FormDialog*>(preview)->reject();
        });
        modal->findChild<QPushButton*>(QStringLiteral("saveCollectedFee"))->click();
    });
    road.screen().runRowAction(StudentRowAction::pay, road.onlyStudent().id);
    // Nothing was typed into the field: the form starts with the whole balance owed, 4000 cents as
    // 40.00.
    QCOMPARE(amountShown, QStringLiteral("40.00"));
    QCOMPARE(snackAtReceipt, QStringLiteral("Payment saved."));
    QCOMPARE(previewTitle, QStringLiteral("Fee receipt"));
    QCOMPARE(road.onlyStudent().balance, std::int64_t{0});
    // The entry is the payment alone. The monthly fee is kept in charges, so front() can be taken
    // as the payment.
    QCOMPARE(road.app->data().entries.size(), std::size_t{1});
    const AccountEntry& entry = road.app->data().entries.front();
    QCOMPARE(feeReceiptNumber(road.app->data(), entry), std::string("F-2025-0001"));
    const PrintableDocument receipt = feeReceiptPrintable(*road.app, road.onlyStudent(), entry, 0);
    QCOMPARE(receipt.fileBase, QStringLiteral("F-2025-0001"));
    // The caller owns the widget that build returns. It is built again here to read its labels,
    // apart from the preview already closed.
    std::unique_ptr<QWidget> shown(receipt.build());
    QVERIFY(labelTexts(*shown).contains(QStringLiteral("\u2066F-2025-0001\u2069")));
    QVERIFY(labelTexts(*shown).contains(QStringLiteral("\u2066$40.00\u2069")));
    QCOMPARE(fixture->dialogs.questions.size(), std::size_t{1});
    QCOMPARE(fixture->dialogs.questions[0].suggestedName, QStringLiteral("F-2025-0001.pdf"));
    // PDF files begin with these bytes, so this tells a written document from an empty or wrong
    // file.
    QVERIFY(readAll(pdf).startsWith("%PDF"));

    // A new start over the same folder finds everything.
    fixture->road = std::make_unique<Road>(fixture->dir.path());
    // make_unique finishes the new Road before the assignment destroys the old one. The new start
    // therefore finds only what was written as the changes were made, not something saved on
    // closing. From here on road and entry refer to destroyed objects, and only again may be used.
    Road& again = *fixture->road;
    QCOMPARE(again.app->data().students.size(), std::size_t{1});
    QCOMPARE(again.onlyStudent().name, std::string("Amina Haddad"));
    QCOMPARE(again.onlyStudent().balance, std::int64_t{0});
    QCOMPARE(again.app->data().charges.size(), std::size_t{1});
    QCOMPARE(again.app->data().entries.size(), std::size_t{1});
    QCOMPARE(feeReceiptNumber(again.app->data(), again.app->data().entries.front()),
             std::string("F-2025-0001"));
    QCOMPARE(again.screen().model()->rowCount(), 1);
    // With nothing owed the role gives no value at all, rather than an empty text.
    QCOMPARE(again.screen().model()->index(0).data(StudentListModel::PillRole), QVariant());
}

// The run plans on a thread of its own under a busy card: the window handles events meanwhile, and a
// student admitted meanwhile is charged too (the run plans again over the data as it then is), once.
void StudentsRoadTest::theWindowAnswersWhileTheMonthlyRunPlans() {
    Road& road = *fixture->road;
    const std::string grade = addClass(*road.app, "Grade 1", 1, 4000);
    for (const char* name : {"Amina Haddad", "Bilal Odeh"}) {
        Student student(name);
        student.classId = grade;
        saveStudent(*road.app, student);
    }
    // Holds the planning thread until the window's thread has handled the showing of the busy
    // card. Were planning to run in the window's thread, the handler could not get its turn while
    // the hook waits.
    std::promise<void> answered;
    // The future is shared because it may be waited on more than once: after the promise is set,
    // each later wait returns at once.
    setMonthRunThreadHook([waited = answered.get_future().share()] { waited.wait(); });
    bool handled = false;
    // A value the handler must overwrite, so that the 0 checked below proves the charges were
    // really read during the run.
    std::size_t chargesMeanwhile = 99;
    whenShown<BusyOverlay>([&](BusyOverlay* busy) {
        handled = busy->windowTitle() == QStringLiteral("Charging fees…");
        chargesMeanwhile = road.app->data().charges.size();
        Student newcomer("Carim Saleh");
        newcomer.classId = grade;
        // Saved before the promise is set, so the data has changed by the time the waiting plan
        // may go on.
        saveStudent(*road.app, newcomer);
        answered.set_value();
    });
    chargeThisMonth(road.screen());
    // The hook is set through a free function and does not end with the fixture, so it is cleared
    // before the second run and before other tests.
    setMonthRunThreadHook({});
    QVERIFY(handled);
    QCOMPARE(chargesMeanwhile, std::size_t{0});
    // Two students were there at the start and one came during the run, which makes three.
    // Applying both the first plan and the new one would give 2 + 3 = 5 charges, and balances of
    // 8000 for the first two.
    QCOMPARE(road.app->data().charges.size(), std::size_t{3});
    for (const auto& [id, student] : road.app->data().students) QCOMPARE(student.balance, std::int64_t{4000});
    QCOMPARE(snackText(), QStringLiteral("Fees charged to 3 students."));
    // The card may go only when later events are handled, so the check is repeated while events
    // run. A card that is deleted and one that is merely hidden both count as gone.
    QTRY_VERIFY(road.window->findChild<BusyOverlay*>() == nullptr ||
                !road.window->findChild<BusyOverlay*>()->isVisible());

    // Run again with nothing changed: the plan made on the thread is used, and finds everyone charged.
    chargeThisMonth(road.screen());
    QCOMPARE(road.app->data().charges.size(), std::size_t{3});
    QCOMPARE(snackText(), QStringLiteral("Fees charged to 0 students."));
}

void StudentsRoadTest::aFailedWriteShowsTheErrorAndRecordsNothingTwice() {
    Road& road = *fixture->road;
    addClass(*road.app, "Grade 1", 1, 4000);
    addStudentThroughTheEditor(road.screen(), QStringLiteral("Amina Haddad"));
    // Puts a folder where the document's file belongs, so writing the file fails. fs::remove does
    // not mind a missing file, and the same call on the returned path later takes the folder away,
    // which works only while it is empty.
    const auto block = [&](const char* doc) {
        const fs::path path = storeOf(*road.app).folder().fileFor(doc);
        fs::remove(path);
        fs::create_directories(path);
        return path;
    };

    // The run is made once; the dialog closes with the error, and running again only writes.
    fs::path blocker = block("charges.json");
    chargeThisMonth(road.screen());
    QVERIFY(snackText().startsWith(QStringLiteral("Your change is kept, but it could not be saved: ")));
    // The charge stays in memory although its write failed, and that is what keeps the next run
    // from making it again.
    QCOMPARE(road.app->data().charges.size(), std::size_t{1});
    fs::remove(blocker);
    QCOMPARE(chargeThisMonth(road.screen()),
             QStringLiteral("Everyone in these classes already has fees for March 2025."));
    QCOMPARE(snackText(), QStringLiteral("Fees charged to 0 students."));
    QCOMPARE(road.app->data().charges.size(), std::size_t{1});

    // A payment whose write fails: one entry, one change of the balance, the dialog closed with the error.
    blocker = block("customers.json");
    // No handler for a receipt preview is queued, because a payment that could not be written ends
    // with the error instead.
    whenModalOpens([](QWidget* modal) {
        QPushButton* save = modal->findChild<QPushButton*>(QStringLiteral("saveCollectedFee"));
        save->click();
        // Pressing again, were the form still open, must not pay twice.
        if (modal->isVisible()) save->click();
    });
    road.screen().runRowAction(StudentRowAction::pay, road.onlyStudent().id);
    QVERIFY(snackText().startsWith(QStringLiteral("Your change is kept, but it could not be saved: ")));
    QCOMPARE(road.app->data().entries.size(), std::size_t{1});
    QCOMPARE(road.onlyStudent().balance, std::int64_t{0});
    fs::remove(blocker);

    // The next payment writes both documents whole, the first payment with it; a restart finds each once.
    whenModalOpens([](QWidget* modal) {
        // The balance is already 0, so the amount is typed rather than taken from what is owed.
        modal->findChild<MoneyField*>(QStringLiteral("collectAmount"))->setText(QStringLiteral("10.00"));
        whenModalOpens([](QWidget* preview) { static_cast<QDialog*>(preview)->reject(); });
        modal->findChild<QPushButton*>(QStringLiteral("saveCollectedFee"))->click();
    });
    road.screen().runRowAction(StudentRowAction::pay, road.onlyStudent().id);
    QCOMPARE(road.app->data().entries.size(), std::size_t{2});
    fixture->road = std::make_unique<Road>(fixture->dir.path());
    // Read through the fixture, because road still refers to the Road that was just replaced.
    QCOMPARE(fixture->road->app->data().charges.size(), std::size_t{1});
    QCOMPARE(fixture->road->app->data().entries.size(), std::size_t{2});
    // 4000 charged, then 4000 and 1000 paid, leaves -1000: a balance below zero is money paid
    // ahead. A payment recorded twice would show here as a lower figure.
    QCOMPARE(fixture->road->onlyStudent().balance, std::int64_t{-1000});
}

// Zara is in Grade 2, Leo in Grade 5, and Mei has left from Grade 5. Each step changes one filter
// and reads the rows again, so the steps depend on the chips left on by those before.
void StudentsRoadTest::theListFiltersByClassSearchAndLeavers() {
    Road& road = *fixture->road;
    StudentsScreen& screen = road.screen();
    QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("studentsEmpty"))->text(),
             QStringLiteral("Add your classes under School first, then add students."));
    // Grade 5 is added before Grade 2, so the order in which classes were added differs from their
    // sorted order, and a list that ignored the sorting would fail.
    const std::string five = addClass(*road.app, "Grade 5", 5, 5500);
    addClass(*road.app, "Grade 2", 2, 4500);
    for (const char* name : {"Zara Ahmed", "Leo Fischer"}) {
        Student student(name);
        // Index 0 of the sorted classes is Grade 2 with order 2, and index 1 is Grade 5.
        student.classId = road.app->data().classesSorted()[std::string(name) == "Zara Ahmed" ? 0 : 1]->id;
        student.phone = "0300 555";
        saveStudent(*road.app, student);
    }
    Student left("Mei Chen");
    left.classId = five;
    left.active = false;
    saveStudent(*road.app, left);

    // Reads the model afresh at each call, so it gives the rows under the filters of that moment.
    const auto names = [&] {
        QStringList shown;
        for (int row = 0; row < screen.model()->rowCount(); ++row)
            shown << screen.model()->index(row).data().toString();
        return shown;
    };
    QCOMPARE(names(), QStringList({"Zara Ahmed", "Leo Fischer"}));  // Grade 2 before Grade 5
    QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("studentCount"))->text(),
             QStringLiteral("Students: 2"));

    // The chip counts only students still at school: Grade 5 shows 1 for Leo, although Mei belongs
    // to it too. U+2068 starts an isolate that takes its direction from the name inside it.
    buttonNamed(&screen, QString::fromUtf8("\u2068Grade 5\u2069 · 1"), false)->click();
    QCOMPARE(names(), QStringList({"Leo Fischer"}));
    // The Grade 5 chip is still on. Leavers replace the current students in the list instead of
    // joining them, so Leo goes and Mei comes.
    buttonNamed(&screen, QStringLiteral("Left school"), false)->click();
    QCOMPARE(names(), QStringList({"Mei Chen"}));
    // The count is of current students whatever the filters show: one row is listed, and it still
    // says 2.
    QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("studentCount"))->text(),
             QStringLiteral("Students: 2"));
    // A second press turns the leavers' filter off again.
    buttonNamed(&screen, QStringLiteral("Left school"), false)->click();
    buttonNamed(&screen, QStringLiteral("All classes"), false)->click();
    // Leo was saved second and so has number S-000002. The search covers the number and ignores
    // case.
    screen.findChild<OutlinedField*>(QStringLiteral("studentSearch"))->setText(QStringLiteral("s-000002"));
    QCOMPARE(names(), QStringList({"Leo Fischer"}));
    // With classes in place the empty list has another text than at the start, where it sent the
    // user to add classes.
    screen.findChild<OutlinedField*>(QStringLiteral("studentSearch"))->setText(QStringLiteral("nobody"));
    QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("studentsEmpty"))->text(),
             QStringLiteral("No students here yet."));
}

void StudentsRoadTest::theFeeReminderGoesToTheClipboard() {
    struct Recorder final : TextClipboard {
        QString text;
        void setText(const QString& t) override { text = t; }
    } clipboard;
    // Declared after the recorder, so the replacement ends before the object it refers to is
    // destroyed.
    ScopedTextClipboard scoped(clipboard);
    Road& road = *fixture->road;
    // Set in memory only, which is enough because the reminder is made from this same app state.
    mutableData(*road.app).settings.storeName = "Hillside School";
    addClass(*road.app, "Grade 1", 1, 4000);
    Student student("Amina Haddad");
    student.classId = road.app->data().classes.begin()->second.id;
    const std::string id = saveStudent(*road.app, student).id;
    // Charged through the state operation, without the dialog; its 4000 cents are the $40.00 in
    // the message.
    chargeMonth(*road.app, "2025-03", {student.classId}, {}, true);

    road.screen().runRowAction(StudentRowAction::remind, id);
    // The message leaves the program as plain text, so it has no isolate marks around the name or
    // amount, unlike the labels on screen. The test sets no day for payment, so the 10 is what a
    // new data folder gives.
    QCOMPARE(
        clipboard.text,
        QStringLiteral("Dear Parent, the fee balance for Amina Haddad (Grade 1) is $40.00. Please pay by "
                       "day 10 of the month. Thank you. Hillside School"));
    QCOMPARE(snackText(), QStringLiteral("Reminder copied. Paste it into WhatsApp, SMS or email."));
}

// The amounts run 500 + 1250 = 1750 charged, then 1000 paid, leaving 750, and the statement must
// show all three figures.
void StudentsRoadTest::singleFeesShowOnTheStatement() {
    Road& road = *fixture->road;
    addClass(*road.app, "Grade 1", 1, 4000);
    // A service item without stock, which the fees form offers as a button whose object name ends
    // in the item's name.
    Product lab("Lab fee", 500);
    lab.isService = true;
    lab.trackStock = false;
    saveProduct(serviceOf(*road.app), lab);
    addStudentThroughTheEditor(road.screen(), QStringLiteral("Amina Haddad"));
    const std::string id = road.onlyStudent().id;

    // An amount without a name is refused and the form stays; with the name the item and the line are
    // charged.
    QString refusal, total;
    whenModalOpens([&](QWidget* modal) {
        modal->findChild<QPushButton*>(QStringLiteral("feeItem:Lab fee"))->click();
        modal->findChild<MoneyField*>(QStringLiteral("feeAmount"))->setText(QStringLiteral("12.50"));
        // Already 5.00 + 12.50 = 17.50: the total counts the typed amount before it has a name.
        total = modal->findChild<QLabel*>(QStringLiteral("feeTotal"))->text();
        modal->findChild<QPushButton*>(QStringLiteral("saveAddedFees"))->click();
        // Read between the two presses, before the second one can bring another snack.
        refusal = snackText();
        modal->findChild<OutlinedField*>(QStringLiteral("feeName"))->setText(QStringLiteral("Science trip"));
        modal->findChild<QPushButton*>(QStringLiteral("saveAddedFees"))->click();
    });
    road.screen().runRowAction(StudentRowAction::fees, id);
    QCOMPARE(total, QStringLiteral("\u2066$17.50\u2069"));
    QCOMPARE(refusal, QStringLiteral("Enter the fee name."));
    // The item and the typed line go into one charge. The refused press left none, or there would
    // be two.
    QCOMPARE(road.app->data().charges.size(), std::size_t{1});
    QCOMPARE(road.onlyStudent().balance, std::int64_t{1750});
    collectStudentPayment(*road.app, road.onlyStudent().id, 1000, PayMethod::card, "March fees", "p-1");

    const PrintableDocument statement = feeStatementPrintable(*road.app, road.onlyStudent());
    QCOMPARE(statement.fileBase, QStringLiteral("S-000001 Fee statement"));
    std::unique_ptr<QWidget> shown(statement.build());
    const QStringList texts = labelTexts(*shown);
    // A charge's lines are joined into one label, and a payment is written with the minus sign
    // U+2212, not a hyphen. The texts go through fromUtf8 because they hold characters beyond
    // ASCII, and QVERIFY2 names the one not found.
    for (const char* expected : {"\u2068Lab fee\u2069 · \u2068Science trip\u2069", "\u2066$17.50\u2069",
                                 "Payment · Card · \u2068March fees\u2069", "\u2066\u2212$10.00\u2069",
                                 "Balance due", "\u2066$7.50\u2069"}) {
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    }

    // Tapping the row opens the student's profile.
    QString title;
    whenModalOpens([&](QWidget* modal) {
        title = static_cast<FormDialog*>(modal)->title();
        static_cast<QDialog*>(modal)->reject();
    });
    const QListView* list = road.screen().findChild<QListView*>(QStringLiteral("studentList"));
    // An item view takes mouse events on its viewport, and visualRect is given in the viewport's
    // coordinates, so the two fit without mapping.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    QCOMPARE(title, QString::fromStdString(road.onlyStudent().name));
}

void StudentsRoadTest::thePickerFindsOrAddsAStudent() {
    Road& road = *fixture->road;
    addClass(*road.app, "Grade 1", 1, 4000);
    for (const char* name : {"Amina Haddad", "Lucas Moreau"}) {
        Student student(name);
        student.classId = road.app->data().classes.begin()->second.id;
        saveStudent(*road.app, student);
    }
    // Starts at a count no model can give, so a handler that never ran is not taken for a search
    // without results.
    int rows = -1;
    whenModalOpens([&](QWidget* modal) {
        modal->findChild<OutlinedField*>(QStringLiteral("pickerSearch"))->setText(QStringLiteral("lucas"));
        rows = modal->findChild<QListView*>(QStringLiteral("pickerList"))->model()->rowCount();
        // The last argument of showStudentPicker decides this button: it is absent here with false
        // and present in the second picker below with true.
        QVERIFY(buttonNamed(modal, QStringLiteral("Remove student"), false) == nullptr);
        // The editor opens over the picker from the "New student" click, so its handler has to be
        // queued first.
        whenModalOpens([](QWidget* editor) {
            editor->findChild<OutlinedField*>(QStringLiteral("studentName"))
                ->setText(QStringLiteral("Sofia Petrov"));
            editor->findChild<QPushButton*>(QStringLiteral("saveStudent"))->click();
        });
        buttonNamed(modal, QStringLiteral("New student"), false)->click();
    });
    // No row is chosen: saving the new student in the editor also picks that student and closes
    // the picker.
    const auto picked = showStudentPicker(road.window.get(), *road.app, false);
    QCOMPARE(rows, 1);
    QVERIFY(picked.has_value());
    QCOMPARE(road.app->data().students.find(*picked)->name, std::string("Sofia Petrov"));
    QCOMPARE(road.app->data().students.find(*picked)->number, std::string("S-000003"));

    whenModalOpens(
        [](QWidget* modal) { buttonNamed(modal, QStringLiteral("Remove student"), false)->click(); });
    // Removing the student comes back as a set value, unlike the nullopt of a picker closed with
    // Escape, so callers can tell the two apart.
    QCOMPARE(showStudentPicker(road.window.get(), *road.app, true), std::optional<std::string>(""));
}

void StudentsRoadTest::thePickerIsWorkedByKeyboard() {
    Road& road = *fixture->road;
    addClass(*road.app, "Grade 1", 1, 4000);
    for (const char* name : {"Amina Haddad", "Lucas Moreau", "Zara Ahmed"}) {
        Student student(name);
        student.classId = road.app->data().classes.begin()->second.id;
        saveStudent(*road.app, student);
    }
    bool stillOpenAfterEscape = true;
    bool firstRowCurrent = false;
    whenModalOpens([&](QWidget* modal) {
        QLineEdit* search = modal->findChild<OutlinedField*>(QStringLiteral("pickerSearch"))->lineEdit();
        QTest::keyClicks(search, QStringLiteral("a"));  // all three have an "a"
        // Down in the search field moves to the first row, Amina. The next Down, sent to the list,
        // moves to Lucas, and Return picks him and closes the picker.
        QTest::keyClick(search, Qt::Key_Down);
        auto* list = modal->findChild<QListView*>(QStringLiteral("pickerList"));
        // An invalid index has row -1, so 0 means that a row really became current.
        firstRowCurrent = list->currentIndex().row() == 0;
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        stillOpenAfterEscape = false;
    });
    const auto picked = showStudentPicker(road.window.get(), *road.app, false);
    QVERIFY(firstRowCurrent);
    QVERIFY(picked.has_value());
    QCOMPARE(road.app->data().students.find(*picked)->name, std::string("Lucas Moreau"));

    // A search typed and then Escape: the picker closes at once, nothing asked.
    whenModalOpens([](QWidget* modal) {
        QLineEdit* search = modal->findChild<OutlinedField*>(QStringLiteral("pickerSearch"))->lineEdit();
        QTest::keyClicks(search, QStringLiteral("zz"));
        QTest::keyClick(search, Qt::Key_Escape);
    });
    // The call returning at all shows that the picker closed without a second dialog waiting for
    // an answer.
    QCOMPARE(showStudentPicker(road.window.get(), *road.app, false), std::nullopt);
    QVERIFY(!stillOpenAfterEscape);
}

void StudentsRoadTest::tabFollowsTheStudentsScreenAsItReads() {
    Road& road = *fixture->road;
    addClass(*road.app, "Grade 1", 1, 4000);
    addClass(*road.app, "Grade 2", 2, 4000);
    Student student("Amina Haddad");
    student.classId = road.app->data().classes.begin()->second.id;
    saveStudent(*road.app, student);
    // Lets the events still waiting after the saves run, so the chips and list are up to date
    // before the walk.
    QCoreApplication::processEvents();
    StudentsScreen& screen = road.screen();
    QStringList order;
    // The walk starts at the search field, so that field is not itself in the collected order.
    QWidget* widget = screen.findChild<OutlinedField*>(QStringLiteral("studentSearch"))->lineEdit();
    // The focus chain is a ring, so the walk would go round forever if fewer than six widgets
    // matched; the guard ends it.
    for (int guard = 0; guard < 200 && order.size() < 6; ++guard) {
        widget = widget->nextInFocusChain();
        // The chain runs through the whole window, including hidden widgets and those Tab does not
        // stop at, so these are passed over.
        if (!screen.isAncestorOf(widget) || !widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        // Buttons are told apart by their text. Others have none to compare, so their class name
        // stands for them, as with the list at the end.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            order << button->text();
        } else {
            order << widget->metaObject()->className();
        }
    }
    QCOMPARE(order,
             (QStringList{QStringLiteral("All classes"), QString::fromUtf8("\u2068Grade 1\u2069 \u00B7 1"),
                          QString::fromUtf8("\u2068Grade 2\u2069 \u00B7 0"), QStringLiteral("Add"),
                          QStringLiteral("Left school"), QStringLiteral("tessaro::PageListView")}));
}

void StudentsRoadTest::theListScrollsWithItsSearchAndChipsAsOnePage() {
    Road& road = *fixture->road;
    addClass(*road.app, "Grade 1", 1, 4000);
    // Forty rows make the page taller than the 720 high window. The numbers run from 100 to 139,
    // all with three digits, so sorting by text and by number agree.
    for (int i = 0; i < 40; ++i) {
        Student student("Student " + std::to_string(100 + i));
        student.classId = road.app->data().classes.begin()->second.id;
        saveStudent(*road.app, student);
    }
    QCoreApplication::processEvents();
    StudentsScreen& screen = road.screen();
    auto* page = screen.findChild<QScrollArea*>(QStringLiteral("studentsPage"));
    auto* list = screen.findChild<QListView*>(QStringLiteral("studentList"));
    QLineEdit* search = screen.findChild<OutlinedField*>(QStringLiteral("studentSearch"))->lineEdit();
    QVERIFY(page != nullptr && list != nullptr);
    // The scroll range is known only after layout, which may need more events, so the check is
    // repeated.
    QTRY_VERIFY(page->verticalScrollBar()->maximum() > 0);
    // Where a widget's top sits in the page's visible part (negative: scrolled away above it).
    const auto topInSight = [&](QWidget* widget) {
        return widget->mapTo(page->viewport(), QPoint(0, 0)).y();
    };
    QVERIFY(topInSight(search) >= 0);

    // The list shows all its rows and never scrolls on its own: the page moves, the search and "Add" with it.
    QCOMPARE(list->verticalScrollBar()->maximum(), 0);
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    QVERIFY(topInSight(search) < 0);
    QVERIFY(topInSight(screen.findChild<QAbstractButton*>(QStringLiteral("addStudent"))) < 0);

    // Going back to the top by keyboard brings the search back; going to the last row brings that row in
    // sight.
    list->setFocus();
    // Home must take the page to its very top, past the first row, or the search above the list
    // would stay out of sight.
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(page->verticalScrollBar()->value(), page->verticalScrollBar()->minimum());
    QVERIFY(topInSight(search) >= 0);
    QTest::keyClick(list, Qt::Key_End);
    // visualRect is relative to the list's viewport, which lies partly outside the page's visible
    // part, so the row's bottom is mapped to the page before it is compared.
    const QRect last = list->visualRect(list->model()->index(list->model()->rowCount() - 1, 0));
    const int lastBottom = list->viewport()->mapTo(page->viewport(), last.bottomLeft()).y();
    QVERIFY2(lastBottom <= page->viewport()->height() && lastBottom > 0,
             qPrintable(QString::number(lastBottom)));
}

// The suppliers screen does not exist until its tab is chosen, so it must pick up earlier data
// when built and follow later changes itself.
void StudentsRoadTest::theSuppliersTabIsBuiltWhenFirstChosenAndShowsTheSuppliers() {
    Road& road = *fixture->road;
    const std::string first = saveSupplier(*road.app, Supplier("Ali Traders")).id;
    QVERIFY(road.section->findChild<SuppliersScreen*>() == nullptr);

    road.section->tabs()->setCurrentIndex(1);
    auto* suppliers = road.section->findChild<SuppliersScreen*>();
    QVERIFY(suppliers != nullptr);
    QTRY_VERIFY(suppliers->isVisible());
    // What was saved before it was built, and what is saved after.
    QCOMPARE(suppliers->cards().size(), std::size_t{1});
    QCOMPARE(suppliers->cards().front().id, QString::fromStdString(first));
    // The screen is already built, so the second card has to come from its answer to the change;
    // nothing here asks it to refresh.
    saveSupplier(*road.app, Supplier("Bano Stores"));
    QCOMPARE(suppliers->cards().size(), std::size_t{2});

    road.section->tabs()->setCurrentIndex(0);
    QVERIFY(road.screen().isVisible());
    road.section->tabs()->setCurrentIndex(1);
    // Coming back to the tab must show the same screen again, not build a second one.
    QCOMPARE(road.section->findChildren<SuppliersScreen*>().size(), 1);
    QCOMPARE(road.section->suppliersScreen(), suppliers);
}

TESSARO_UI_TEST(StudentsRoadTest);

}  // namespace tessaro::test
