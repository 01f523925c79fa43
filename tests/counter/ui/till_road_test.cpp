/*
 * Drives the till as a cashier would, by typing codes and pressing the buttons of its dialogs,
 * then checks the open bill, the stored data and the texts on screen. Each test builds its own
 * Till and so works in its own temporary folder. Where saving matters, restart() loads a new
 * AppState from that folder, so the checks after it see what was written and not what was in
 * memory. A dialog runs inside the call that opens it, so its handler is registered before that
 * call. Prices and balances are whole cents: 1234 is $12.34.
 */
#include <QLabel>
#include <QTest>
#include <cmath>

#include "app/counter/ui/bill_line_tile.h"
#include "app/school/teacher_palette.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/status_pill.h"
#include "app/state/store_access.h"
#include "tests/counter/ui/counter_suites.h"
#include "tests/counter/ui/till_fixture.h"
#include "tests/shell/poppler_tools.h"

namespace tessaro::test {

// The till's main road, from the scanner to the saved receipt, over real files.
class TillRoadTest : public QObject {
    Q_OBJECT

  private slots:
    void aCodeScannedTwiceGivesOneLineOfTwo() {
        Till till;
        // Text left in the field must not mix with the code that follows: scan() replaces it.
        till.screen->searchField()->setText(QStringLiteral("pe"));
        till.scan(QStringLiteral("4006381333931"));
        till.scan(QStringLiteral("4006381333931"));
        QCOMPARE(till.app->openBill().lines.size(), std::size_t{1});
        QCOMPARE(till.app->openBill().lines[0].qty, 2.0);
        QVERIFY(till.screen->searchField()->text().isEmpty());
        QVERIFY(till.panel().payButton()->isEnabled());
        // 2 x 1234 = 2468. The marks around the amount are Unicode isolates, which keep it in
        // left-to-right order inside Arabic text.
        QCOMPARE(till.panel().totalText(), QStringLiteral("\u2066$24.68\u2069"));
    }

    void aLineEditedWithADiscountAndASeller() {
        Till till;
        StaffMember rosa("Rosa Diaz", 2);
        // The seller has to be in the data before the editor opens, as the handler presses the
        // button that carries her id.
        mutableData(*till.app).staff.put(rosa.id, rosa);
        till.scan(QStringLiteral("4006381333931"));
        QString discountButton;
        whenFormOpens(QStringLiteral("Pen"), [&](FormDialog* form) {
            // A decimal comma is accepted: "2,5" is read as 2.5.
            form->findChild<OutlinedField*>(QStringLiteral("lineQty"))->setText(QStringLiteral("2,5"));
            // The inner handler is set before the click, which returns once the discount dialog is
            // closed. The button's text read after it therefore already shows the new discount.
            whenFormOpens(QStringLiteral("Discount on item"), [](FormDialog* discount) {
                discount->findChild<OutlinedField*>(QStringLiteral("discountField"))
                    ->setText(QStringLiteral("10"));
                discount->findChild<QPushButton*>(QStringLiteral("applyDiscount"))->click();
            });
            form->findChild<QPushButton*>(QStringLiteral("lineDiscount"))->click();
            discountButton = form->findChild<QPushButton*>(QStringLiteral("lineDiscount"))->text();
            form->findChild<QPushButton*>(QStringLiteral("seller:") + QString::fromStdString(rosa.id))
                ->click();
            form->findChild<QPushButton*>(QStringLiteral("saveLine"))->click();
        });
        till.panel().editLine(0);
        settle();
        QCOMPARE(discountButton, QStringLiteral("Discount: 10.0%"));
        const BillLine& line = till.app->openBill().lines.at(0);
        QCOMPARE(line.qty, 2.5);
        QCOMPARE(line.discount, (Discount{10, 0}));
        QCOMPARE(line.staffId, rosa.id);
        QCOMPARE(line.staffName, std::string("Rosa Diaz"));
        const QList<BillLineTile*> tiles = till.panel().lineTiles();
        QCOMPARE(tiles.size(), 1);
        QVERIFY2(tiles[0]->detailText().contains(QStringLiteral("Discount: 10%")),
                 qPrintable(tiles[0]->detailText()));
        // 1234 x 2.5 = 3085, and 10% of that is 308.5, rounded to 309, which leaves 2776. Rounding
        // the remainder 2776.5 instead would give 2777, so this pins which of the two is rounded.
        QCOMPARE(tiles[0]->amountText(),
                 QStringLiteral("\u2066$27.76\u2069"));  // 30.85 less 3.085 rounded half away
        auto* pill = tiles[0]->findChild<StatusPill*>(QStringLiteral("seller"));
        QVERIFY(pill != nullptr);
        // Rosa was created with colour 2, and the pill takes its colour from the same palette
        // entry.
        QCOMPARE(pill->color(), QColor::fromRgb(TeacherPalette::colorOf(2)));
    }

    void aBillHeldAndResumedSurvivesARestart() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        till.panel().menuAction(BillPanel::MenuEntry::hold)->trigger();
        QVERIFY(till.app->openBill().lines.empty());
        QVERIFY(till.panel().heldButton()->isEnabled());
        // The first restart shows that holding was saved; the second, below, that taking the bill
        // off the held list was saved too.
        till.restart();
        QCOMPARE(till.app->data().heldBills.size(), std::size_t{1});
        QVERIFY(till.panel().heldButton()->isEnabled());
        whenFormOpens(QStringLiteral("Held bills"), [](FormDialog* form) {
            form->findChild<QPushButton*>(QStringLiteral("resumeHeld"))->click();
        });
        till.panel().heldButton()->click();
        QCOMPARE(till.app->openBill().lines.size(), std::size_t{1});
        QVERIFY(till.app->data().heldBills.empty());
        till.restart();
        QVERIFY2(till.app->data().heldBills.empty(), "resuming wrote held.json");
    }

    void cashFiftyForTwelveThirtyFourGivesChangeAndWritesTheSale() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        const fs::path receipt = fs::path(till.dir.path().toStdString()) / "receipt.pdf";
        const QStringList shown = till.pay(QStringLiteral("50.00"), QStringLiteral("cash"), receipt);
        QCOMPARE(shown, QStringList{QStringLiteral("Give change: \u2066$37.66\u2069")});
        QVERIFY(till.app->openBill().lines.empty());
        till.restart();
        QCOMPARE(till.app->data().sales.size(), std::size_t{1});
        const Sale& sale = till.app->data().sales.front();
        QCOMPARE(sale.change, std::int64_t{3766});
        // The payment is stored as the 1234 due, not the 5000 handed over; the difference, 3766,
        // is kept apart as the change.
        QCOMPARE(sale.payments, (std::vector<Payment>{Payment{PayMethod::cash, 1234}}));
        QCOMPARE(till.pen().stock, 9.0);
        QCOMPARE(till.app->data().moves.back().ref, sale.number);
        // The day in the file's name comes from the fixture's fixed clock.
        QVERIFY(fs::exists(storeOf(*till.app).folder().fileFor("sales-2025-03-14.json")));
        QCOMPARE(till.dialogs.questions.back().suggestedName, QStringLiteral("S-000001.pdf"));
        const QByteArray bytes = readAll(receipt);
        const PdfInfoReport info =
            pdfInfo(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        // PDF widths are in points, 72 to the inch: a roll of 80 mm gives 80 / 25.4 x 72 = 226.77.
        QVERIFY2(std::abs(info.pageWidth() - 226.77) < 0.01, qPrintable(QString::number(info.pageWidth())));
    }

    void aClientAccountSaleRaisesTheStudentsBalance() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        // The sale takes its customer from the bill, so the student is set before paying.
        setBillStudent(*till.app, till.student());
        const QStringList shown = till.pay(QStringLiteral("12.34"), QStringLiteral("credit"));
        // Empty means no change and no warning, and also that the payment dialog closed: had it
        // stayed open, pay() would have added an entry.
        QVERIFY(shown.isEmpty());
        till.restart();
        QCOMPARE(till.student().balance, std::int64_t{1234});
        QCOMPARE(till.app->data().sales.front().customerName, std::string("Amina Haddad"));
    }

    // The sale happened: the payment closes, the receipt shows with the warning, and the owed documents are
    // written by the next retry. Nothing is rung twice.
    void aSaleWhoseWriteFailsClosesThePaymentAndWarns() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        // Blocked after the scan, so it is the payment's write that fails.
        const fs::path blocker = till.block("counters.json");
        const QStringList shown = till.pay(QStringLiteral("12.34"));
        // The exact amount is paid, so there is no change text and the one entry is the warning.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QStringLiteral("Saving will be tried again")), qPrintable(shown[0]));
        QCOMPARE(till.app->data().sales.size(), std::size_t{1});
        QVERIFY(till.app->openBill().lines.empty());
        QVERIFY(!till.panel().payButton()->isEnabled());
        QVERIFY(till.app->hasOwedWrites());
        // The folder standing in the file's place has to go first, or the retry would fail as
        // well.
        fs::remove(blocker);
        QVERIFY(till.app->retryOwedWrites());
        till.restart();
        QCOMPARE(till.app->data().sales.size(), std::size_t{1});
        // The counter stands at 1: the retry wrote the owed sale without taking a second number.
        QCOMPARE(*till.app->data().counters.find("sale"), std::int64_t{1});
    }

    void theNarrowLayoutHidesThePanelBehindTheBottomBar() {
        Till till;
        till.window->resize(600, 800);
        settle();
        QVERIFY(!till.screen->isWide());
        till.scan(QStringLiteral("4006381333931"));
        till.scan(QStringLiteral("4006381333931"));
        // 2.5 x 1234 = 3085, so the bar has to show a fractional count and $30.85.
        setLineQty(*till.app, 0, 2.5);
        QVERIFY(till.screen->bottomBar()->isVisible());
        QCOMPARE(till.screen->bottomBar()->accessibleName(), QStringLiteral("2.5 items \u2066$30.85\u2069"));
        // The page's panel closes the page after a sale.
        whenFormOpens(QStringLiteral("Bill"), [&till](FormDialog* page) {
            QVERIFY(page->isPage());
            QVERIFY(till.pay(QStringLiteral("30.85"), QStringLiteral("cash"), std::nullopt,
                             page->findChild<BillPanel*>())
                        .isEmpty());
        });
        // Returns once the page is closed, so the checks below see the state after the sale.
        till.screen->openBillPage();
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(till.app->data().sales.size(), std::size_t{1});
        QCOMPARE(till.screen->bottomBar()->accessibleName(), QStringLiteral("0 items \u2066$0.00\u2069"));
        till.scan(QStringLiteral("4006381333931"));
        till.window->resize(1200, 800);
        settle();
        QVERIFY(till.screen->isWide());
        QVERIFY(!till.screen->bottomBar()->isVisible());
        // The bill belongs to the AppState, not to the layout, so widening the window keeps its
        // line.
        QCOMPARE(till.app->openBill().lines.size(), std::size_t{1});
    }
};

namespace {
TESSARO_UI_TEST(TillRoadTest);
}

}  // namespace tessaro::test

#include "till_road_test.moc"
