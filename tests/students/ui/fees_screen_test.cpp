// The Fees section over a real app state and data folder.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/stat_card.h"
#include "app/state/students_operations.h"
#include "app/students/ui/collect_fee_form.h"
#include "app/students/ui/fees_screen.h"
#include "app/students/ui/student_profile.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"
#include "tests/students/ui/fees_screen_test.h"

namespace tessaro::test {

namespace {

constexpr LocalTime kNow{2025, 3, 14, 9, 30, 0, 0};

}  // namespace

void FeesScreenTest::anOwingStudentPaysFromTheList() {
    test::TempFolder folder;
    AppState app(folder.path(), [] { return kNow; });
    app.loadAppData({"en"}, nullptr);
    ClassGroup group("Grade 5", 1);
    group.id = "c1";
    app.data().classes.put("c1", group);
    const std::pair<const char*, std::int64_t> owing[] = {{"Ann", 4000}, {"Ben", 9000}, {"Cal", 0}};
    for (const auto& [name, balance] : owing) {
        Student s(name);
        s.id = name;
        s.classId = "c1";
        s.balance = balance;
        app.data().students.put(s.id, s);
    }
    app.service().touch(DocRef::of(DocRef::Kind::classes));
    app.service().touch(DocRef::of(DocRef::Kind::students));
    app.commit(Changes{Change::classes, Change::students});
    RecordingMessenger messenger;
    QWidget window;
    window.resize(1100, 760);
    auto* screen = new FeesScreen(app, messenger, &window);
    screen->resize(1100, 760);
    window.show();

    QCOMPARE(screen->dueCard()->value(), QStringLiteral("\u2066$130.00\u2069"));
    QCOMPARE(screen->owingIds(), (std::vector<std::string>{"Ben", "Ann"}));
    screen->searchField()->lineEdit()->setText(QStringLiteral("an"));
    QCOMPARE(screen->owingIds(), (std::vector<std::string>{"Ann"}));
    screen->searchField()->lineEdit()->clear();

    whenFormOpens([](FormDialog* collect) {
        // The receipt follows the saved payment.
        whenFormOpens([](FormDialog* receipt) { receipt->reject(); }, collect);
        collect->findChild<QPushButton*>(QStringLiteral("saveCollectedFee"))->click();
    });
    screen->collect("Ben");
    QCOMPARE(app.data().students.find("Ben")->balance, std::int64_t{0});
    QCOMPARE(screen->owingIds(), (std::vector<std::string>{"Ann"}));
    QCOMPARE(screen->collectedCard()->value(), QStringLiteral("\u2066$90.00\u2069"));
    QVERIFY(screen->findChild<QWidget*>(QStringLiteral("paymentRow")) != nullptr);
    QVERIFY(!app.hasOwedWrites());
}

void FeesScreenTest::theProfileListsTheFeesAndRemovesACharge() {
    test::TempFolder folder;
    AppState app(folder.path(), [] { return kNow; });
    app.loadAppData({"en"}, nullptr);
    Student s("Ann");
    s.id = "ann";
    s.balance = 3000;
    app.data().students.put(s.id, s);
    app.service().touch(DocRef::of(DocRef::Kind::students));
    app.commit(Change::students);
    const FeeCharge& charge = addFees(app, *app.data().students.find("ann"), {{"Lab fee", 5000}}, "", "ch-1");
    QCOMPARE(app.data().students.find("ann")->balance, std::int64_t{8000});
    const std::string chargeId = charge.id;
    RecordingMessenger messenger;
    QWidget window;
    auto* profile = new StudentProfile(app, messenger, "ann", &window);
    window.resize(700, 700);
    window.show();
    const auto shownTexts = [&] {
        QStringList texts;
        for (const ElidedLabel* label : profile->findChildren<ElidedLabel*>()) texts << label->text();
        for (const QLabel* label : profile->findChildren<QLabel*>()) texts << label->text();
        return texts;
    };
    QVERIFY(shownTexts().contains(QStringLiteral("Lab fee")));
    QVERIFY(shownTexts().contains(QStringLiteral("\u2066$80.00\u2069")));

    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* question = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
        if (question == nullptr || !question->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        question->confirmButton()->click();
    });
    timer->start();
    profile->removeCharge(chargeId);
    QTest::qWait(1);
    QCOMPARE(app.data().students.find("ann")->balance, std::int64_t{3000});
    QVERIFY(!shownTexts().contains(QStringLiteral("Lab fee")));
    QVERIFY(shownTexts().contains(QStringLiteral("\u2066$30.00\u2069")));
    QVERIFY(!app.hasOwedWrites());
}

TESSARO_UI_TEST(FeesScreenTest);

}  // namespace tessaro::test
