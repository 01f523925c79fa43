// The cash drawer card and its three dialogs over a real app state and data folder.
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/counter/refunds.h"
#include "app/counter/ui/drawer_card.h"
#include "app/counter/ui/drawer_forms.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/state/store_access.h"
#include "tests/counter/ui/counter_suites.h"
#include "tests/counter/ui/reports_fixture.h"

namespace tessaro::test {

namespace {

// Types `text` into the form's field named `field` and presses its action `action`.
void fillAndPress(FormDialog* form, const char* field, const QString& text, const char* action) {
    // Both children are found by object name anywhere below the form, so the names given here must
    // match those the form sets. click() runs the connected slots before it returns, which lets
    // callers look at the form and the snack bar on the next line.
    form->findChild<OutlinedField*>(QLatin1String(field))->setText(text);
    form->findChild<QPushButton*>(QLatin1String(action))->click();
}

}  // namespace

// Each slot starts with its own CounterApp, so shifts do not carry over between tests. The steps
// for a dialog are registered with whenFormOpens before the call that opens it, because the lines
// after that call already read what the dialog did.
class DrawerTest : public QObject {
    Q_OBJECT
  private slots:
    void aShiftOpensTakesCashAndClosesShort() {
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1500);
        QWidget window;
        window.resize(1000, 700);
        int changed = 0;
        auto* card = new DrawerCard(
            c.app, [&] { ++changed; }, &window);
        card->resize(1000, 120);
        window.show();
        QCOMPARE(card->title(), QStringLiteral("Cash drawer closed"));

        whenFormOpens([](FormDialog* form) { fillAndPress(form, "openingFloat", "100", "openShiftAction"); });
        card->openShift();
        QCOMPARE(changed, 1);
        // Money is kept in minor units: "100" typed is 10000 stored.
        QCOMPARE(c.app.data().shifts.back().openingFloat, std::int64_t{10000});
        QCOMPARE(card->title(), QStringLiteral("Drawer open since 09:30"));

        // The clock moves on before each event, so the sale, the refund and the cash move all come
        // after the shift's opening at 09:30.
        c.clock = {2025, 3, 14, 10, 0};
        const Sale& sale = c.sell({{&pen, 2}});
        c.clock = {2025, 3, 14, 10, 5};
        applyRefund(c.app, sale, {{0, 1.0}}, PayMethod::cash, true, newId());
        c.clock = {2025, 3, 14, 11, 0};
        whenFormOpens([](FormDialog* form) {
            // The direction segments, by a click and by the arrow keys.
            auto* body = form->findChild<PayInOutForm*>();
            auto* putIn = form->findChild<QPushButton*>(QStringLiteral("putIn"));
            // Starting from "put in" makes the arrow key prove a real change of direction. It also
            // leaves the form on "take out", which gives the saved amount its minus sign.
            putIn->click();
            QVERIFY(!body->takeOut());
            QTest::keyClick(putIn, Qt::Key_Left);
            QVERIFY(body->takeOut());
            form->findChild<OutlinedField*>(QStringLiteral("moveReason"))->setText("  bank  ");
            fillAndPress(form, "moveAmount", "20", "saveCashMove");
        });
        card->payInOut();
        const CashMove& move = c.app.data().shifts.back().moves.back();
        QCOMPARE(move.amount, std::int64_t{-2000});
        QCOMPARE(move.reason, std::string("bank"));
        // 100 + 30 sold − 15 refunded − 20 taken out.
        QCOMPARE(card->subtitle(), QStringLiteral("Expected in drawer: \u2066$95.00\u2069 · 1 sales"));

        c.clock = {2025, 3, 14, 17, 0};
        // Kept outside the steps because the label is read while the dialog is open and compared
        // after it has closed.
        QString expectedShown;
        whenFormOpens([&](FormDialog* form) {
            expectedShown = form->findChild<QLabel*>(QStringLiteral("expectedCash"))->text();
            fillAndPress(form, "countedCash", "90", "closeShiftAction");
        });
        card->closeShift();
        QCOMPARE(expectedShown, QStringLiteral("\u2066$95.00\u2069"));
        QCOMPARE(*c.app.data().shifts.back().counted, std::int64_t{9000});
        // Counted 9000 less expected 9500 is -500, told as 5.00 short and shown as an error.
        QCOMPARE(snackText(), QStringLiteral("Shift closed. \u2066$5.00\u2069 short."));
        QVERIFY(SnackBar::current()->isError());
        QCOMPARE(card->title(), QStringLiteral("Cash drawer closed"));
        // One call for each of the three dialogs; the sale and the refund were made past the card
        // and add none.
        QCOMPARE(changed, 3);
        QVERIFY(!c.app.hasOwedWrites());
    }

    // Money that cannot be read is refused, not taken as 0; only an empty float opens with 0.
    void typedMoneyThatDoesNotReadIsRefused() {
        CounterApp c;
        QWidget window;
        window.resize(1000, 700);
        window.show();
        bool stayed = false;
        whenFormOpens([&](FormDialog* form) {
            // The text starts with digits, so reading only its leading number would wrongly open
            // the shift with 12.
            fillAndPress(form, "openingFloat", "12abc", "openShiftAction");
            stayed = form->isVisible() && snackText() == QStringLiteral("Enter an amount.") &&
                     c.app.data().shifts.empty();
            fillAndPress(form, "openingFloat", "", "openShiftAction");
        });
        QVERIFY(showOpenShift(&window, c.app));
        QVERIFY(stayed);
        QCOMPARE(c.app.data().shifts.back().openingFloat, std::int64_t{0});

        // A typed 0 is refused here as well, since a cash move must have an amount. The shift
        // opened above is the one these moves would go to.
        for (const QString& typed : {QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("")}) {
            bool refused = false;
            whenFormOpens([&](FormDialog* form) {
                fillAndPress(form, "moveAmount", typed, "saveCashMove");
                refused = form->isVisible() && snackText() == QStringLiteral("Enter an amount.");
                // The refusal leaves the dialog open, so the steps must close it themselves before
                // showPayInOut can return false.
                form->reject();
            });
            QVERIFY(!showPayInOut(&window, c.app));
            QVERIFY2(refused, qPrintable(typed));
        }
        QVERIFY(c.app.data().shifts.back().moves.empty());

        bool countRefused = false;
        whenFormOpens([&](FormDialog* form) {
            // Unlike the opening float, an empty count is not read as 0, and the shift stays open.
            fillAndPress(form, "countedCash", "", "closeShiftAction");
            countRefused =
                form->isVisible() && snackText() == QStringLiteral("Count the cash and enter the amount.");
            form->reject();
        });
        QVERIFY(!showCloseShift(&window, c.app));
        QVERIFY(countRefused);
        QVERIFY(c.app.data().shifts.back().isOpen());
    }

    // A shift whose document cannot be written stays open in memory; the dialog closes and says so.
    void aFailedWriteOfTheShiftsReachesTheUser() {
        CounterApp c;
        QWidget window;
        window.resize(1000, 700);
        window.show();
        // A directory under the document's own file name takes the place of the file, so writing
        // the shifts fails.
        std::filesystem::create_directories(storeOf(c.app).folder().fileFor("shifts.json"));
        whenFormOpens([](FormDialog* form) { fillAndPress(form, "openingFloat", "50", "openShiftAction"); });
        showOpenShift(&window, c.app);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(findOpenShift(c.app.data()) != nullptr);
        // The shift is in memory while its write is still owed.
        QVERIFY(c.app.hasOwedWrites());
        QVERIFY(SnackBar::current() != nullptr && SnackBar::current()->isError());
        QVERIFY(!snackText().isEmpty());
    }
};

TESSARO_UI_TEST(DrawerTest);

}  // namespace tessaro::test

#include "drawer_test.moc"
