#include "tests/students/ui/house_test.h"
#include "tests/shell/ui/ui_test_registry.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "app/catalogue/ui/item_list_model.h"
#include "app/catalogue/ui/items_screen.h"
#include "app/shell/ui/money_field.h"
#include "app/state/app_state.h"
#include "app/state/items_operations.h"
#include "app/state/school_operations.h"
#include "app/state/students_operations.h"
#include "app/students/ui/student_list_model.h"
#include "app/students/ui/students_screen.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// The students list and the items list side by side over one app state.
struct Screens {
    explicit Screens(const QString& folder)
        : app(std::filesystem::path(folder.toStdString()), [] {
              return LocalTime{2025, 3, 14, 10, 0};
          }) {
        app.loadAppData({}, nullptr);
        window = makeWindow(1200, 720);
        auto* layout = new QHBoxLayout(window.get());
        students = new StudentsScreen(app, messenger, window.get());
        items = new ItemsScreen(app, window.get());
        layout->addWidget(students);
        layout->addWidget(items);
    }
    QStringList studentNames() const {
        QStringList names;
        for (int row = 0; row < students->model()->rowCount(); ++row)
            names << students->model()->index(row).data().toString();
        return names;
    }
    QStringList itemNames() const {
        QStringList names;
        for (int row = 0; row < items->model()->rowCount(); ++row) names << items->model()->row(row).name;
        return names;
    }

    RecordingMessenger messenger;
    AppState app;
    std::unique_ptr<QWidget> window;
    StudentsScreen* students;
    ItemsScreen* items;
};

Student& addStudent(AppState& app, const std::string& name, const std::string& classId) {
    Student student(name);
    student.classId = classId;
    return saveStudent(app, student);
}

}  // namespace

// The data set is replaced in place and every view takes its rows from it again; the open form looks its
// student up when it saves, so the payment reaches the restored record (a form holding the record it opened
// with would write into freed memory; only a sanitizer build with the screens reports that for sure, and the
// one scripts/test makes leaves the screens out to stay within the CI's time).
void HouseTest::aRestoreUnderOpenListsAndAFormLeavesEveryViewOnTheRestoredData() {
    QTemporaryDir dir;
    Screens screens(dir.path());
    AppState& app = screens.app;
    ClassGroup group("Grade 1", 1);
    const std::string classId = saveClass(app, group).id;
    const std::string aminaId = addStudent(app, "Amina Haddad", classId).id;
    saveProduct(app, Product("Pencil", 100));
    const std::string backup = app.exportBackup();

    addStudent(app, "Lucas Moreau", classId);
    saveProduct(app, Product("Ruler", 200));
    const DataSet* dataSet = &app.data();
    QCOMPARE(screens.studentNames(), (QStringList{"Amina Haddad", "Lucas Moreau"}));
    QCOMPARE(screens.itemNames().size(), 2);

    bool restored = false;
    whenModalOpens([&](QWidget* modal) {
        app.restoreBackup(backup);
        restored = true;
        // What the lists show now, while the form is still open.
        QCOMPARE(screens.studentNames(), QStringList{"Amina Haddad"});
        QCOMPARE(screens.itemNames(), QStringList{"Pencil"});
        modal->findChild<MoneyField*>(QStringLiteral("collectAmount"))->setText(QStringLiteral("5.00"));
        whenModalOpens([](QWidget* preview) { static_cast<QDialog*>(preview)->reject(); });
        modal->findChild<QPushButton*>(QStringLiteral("saveCollectedFee"))->click();
    });
    screens.students->runRowAction(StudentRowAction::pay, aminaId);
    QVERIFY(restored);
    QCOMPARE(&app.data(), dataSet);
    QCOMPARE(app.data().students.size(), std::size_t{1});
    QCOMPARE(app.data().students.find(aminaId)->balance, std::int64_t{-500});
    QCOMPARE(app.data().entries.size(), std::size_t{1});
    QCOMPARE(screens.studentNames(), QStringList{"Amina Haddad"});
    QCOMPARE(screens.students->model()->index(0).data(StudentListModel::PillRole).toString(),
             QStringLiteral("Advance \u2066$5.00\u2069"));
    QCOMPARE(screens.itemNames(), QStringList{"Pencil"});
}

// A restore that takes the student away while the payment form is open: the save is refused with the message
// and the form stays open; nothing is recorded.
void HouseTest::aFormWhoseStudentARestoreRemovedSaysSoAndRecordsNothing() {
    QTemporaryDir dir;
    Screens screens(dir.path());
    AppState& app = screens.app;
    ClassGroup group("Grade 1", 1);
    const std::string classId = saveClass(app, group).id;
    addStudent(app, "Lucas Moreau", classId);
    const std::string backup = app.exportBackup();
    const std::string aminaId = addStudent(app, "Amina Haddad", classId).id;

    QString message;
    bool stillOpen = false;
    whenModalOpens([&](QWidget* modal) {
        app.restoreBackup(backup);
        modal->findChild<MoneyField*>(QStringLiteral("collectAmount"))->setText(QStringLiteral("5.00"));
        modal->findChild<QPushButton*>(QStringLiteral("saveCollectedFee"))->click();
        message = snackText();
        stillOpen = modal->isVisible();
        static_cast<QDialog*>(modal)->reject();
    });
    screens.students->runRowAction(StudentRowAction::pay, aminaId);
    QCOMPARE(message, QStringLiteral("This student is no longer in the list."));
    QVERIFY(stillOpen);
    QCOMPARE(screens.studentNames(), QStringList{"Lucas Moreau"});
    QVERIFY(app.data().entries.empty());
}

// Typing on the till changes the open bill only: neither list is rebuilt for it.
void HouseTest::aChangeRefreshesOnlyTheListsThatShowIt() {
    QTemporaryDir dir;
    Screens screens(dir.path());
    QSignalSpy studentRefreshes(screens.students->model(), &QAbstractItemModel::modelReset);
    QSignalSpy itemRefreshes(screens.items->model(), &QAbstractItemModel::modelReset);
    struct Case {
        Changes changes;
        int students;
        int items;
    };
    const Case cases[] = {
        {Change::openBill, 0, 0},   {Changes{Change::openBill, Change::heldBills}, 0, 0},
        {Change::attendance, 0, 0}, {Change::students, 1, 0},
        {Change::products, 0, 1},   {Change::settings, 1, 1},
    };
    for (const Case& c : cases) {
        studentRefreshes.clear();
        itemRefreshes.clear();
        screens.app.notify(c.changes);
        QCOMPARE(studentRefreshes.size(), c.students);
        QCOMPARE(itemRefreshes.size(), c.items);
    }
}

TESSARO_UI_TEST(HouseTest);

}  // namespace tessaro::test
