/*
 * Drives the payment dialog through its own widgets and checks what it shows and which sale, if
 * any, is stored. Each test scans the same item into a new till, for a due of 12.34 unless the
 * price is changed first, and hands its steps to inPayment. That registers them, opens the dialog
 * with pay and runs them on a PaymentView while the dialog is open. Stored sales are read after
 * inPayment returns; a dialog the steps leave open is closed.
 */
#include <QLabel>
#include <QTest>

#include "app/shell/ui/chip.h"
#include "tests/counter/ui/counter_suites.h"
#include "tests/counter/ui/till_fixture.h"

namespace tessaro::test {

namespace {

// What the payment dialog shows.
struct PaymentView {
    // Borrowed from the running dialog, so a view is only good inside the steps. The methods look
    // their widgets up again at each call and keep no other pointers.
    FormDialog* form;

    MoneyField* amount() const { return form->findChild<MoneyField*>(QStringLiteral("paymentAmount")); }
    void choose(const QString& method) const {
        // The button's object name is the prefix and the method's key, such as "method:card".
        form->findChild<QPushButton*>(QStringLiteral("method:") + method)->click();
    }
    void type(const QString& text) const { amount()->setText(text); }
    void add() const { form->findChild<QPushButton*>(QStringLiteral("addPayment"))->click(); }
    void complete() const { form->findChild<QPushButton*>(QStringLiteral("completeSale"))->click(); }
    QString side() const {
        // Joined into one text so that a single comparison covers both the wording and the figure:
        // "Still due" turns into "Change" once the payments exceed the total.
        return form->findChild<QLabel*>(QStringLiteral("sideTitle"))->text() + QLatin1Char(' ') +
               form->findChild<QLabel*>(QStringLiteral("sideAmount"))->text();
    }
    QStringList quickAmounts() const {
        QStringList texts;
        for (Chip* chip : form->findChildren<Chip*>(QStringLiteral("quickCash")))
            if (chip->isVisibleTo(form)) texts << chip->text();
        return texts;
    }
    QString changeLine() const {
        auto* line = form->findChild<QLabel*>(QStringLiteral("changeToGive"));
        // A hidden line gives an empty text, so old wording left in the label does not count as
        // shown.
        return line->isVisibleTo(form) ? line->text() : QString();
    }
};

// Opens the payment dialog for the open bill and runs `steps` in it; closes it if the steps leave it open.
// The sale-complete dialog that may follow is closed at once.
void inPayment(Till& till, const std::function<void(const PaymentView&)>& steps) {
    whenFormOpens(QStringLiteral("Payment"), [&](FormDialog* form) {
        // A snack bar left from before would otherwise be read by snackText as the answer to these
        // steps.
        if (SnackBar* old = SnackBar::current()) old->close();
        // A failed QCOMPARE or QVERIFY inside the steps returns only from the steps, so the lines
        // below still close the dialog and the test can go on to end.
        steps(PaymentView{form});
        if (form->isVisible()) {
            form->close();
            return;
        }
        // Registered from within the first dialog's steps, because the sale was completed and the
        // next dialog opens before pay returns.
        whenFormOpens(QStringLiteral("Sale complete"), [](FormDialog* done) { done->close(); });
    });
    till.panel().pay();
}

}  // namespace

class PaymentDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void theExactDueCompletesAtOnce() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        inPayment(till, [](const PaymentView& view) {
            QCOMPARE(view.amount()->text(), QStringLiteral("12.34"));
            QCOMPARE(view.side(), QStringLiteral("Still due \u2066$12.34\u2069"));
            // The exact due comes first, followed by larger round amounts.
            QCOMPARE(
                view.quickAmounts(),
                (QStringList{QStringLiteral("\u2066$12.34\u2069"), QStringLiteral("\u2066$15.00\u2069"),
                             QStringLiteral("\u2066$20.00\u2069"), QStringLiteral("\u2066$50.00\u2069")}));
            view.type(QStringLiteral("50"));
            // The change follows the typed text before anything is added: 5000 - 1234 = 3766.
            QCOMPARE(view.changeLine(), QStringLiteral("Change to give: \u2066$37.66\u2069"));
            view.type(QStringLiteral("12.34"));
            // Nothing was added, so completing takes the amount in the field as the payment.
            view.complete();
        });
        QCOMPARE(till.app->data().sales.size(), std::size_t{1});
        QCOMPARE(till.app->data().sales.front().change, std::int64_t{0});
    }

    void aCardPaymentThenEnterPaysTheRestInTheChosenMethod() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        inPayment(till, [](const PaymentView& view) {
            view.choose(QStringLiteral("card"));
            // Quick amounts are for cash only and disappear with another method.
            QVERIFY(view.quickAmounts().isEmpty());
            view.type(QStringLiteral("10.00"));
            view.add();
            // After the card's 1000 the field is filled with what is left: 1234 - 1000 = 234.
            QCOMPARE(view.amount()->text(), QStringLiteral("2.34"));
            QCOMPARE(view.side(), QStringLiteral("Still due \u2066$2.34\u2069"));
            view.choose(QStringLiteral("mobile"));
            // Emits the field's own signal in place of the Enter key; the rest is paid and the
            // sale completed without pressing either button.
            emit view.amount()->submitted(view.amount()->text());
        });
        QCOMPARE(till.app->data().sales.size(), std::size_t{1});
        QCOMPARE(till.app->data().sales.front().payments,
                 (std::vector<Payment>{{PayMethod::card, 1000}, {PayMethod::mobile, 234}}));
    }

    // Only cash can be more than what is left (the difference is change): a card, wallet, account or other
    // payment above it is refused when it is added, and by checkout when it completes the sale.
    void onlyCashMayBeAddedAboveWhatIsLeft_data() {
        // Qt Test calls the _data function first and then runs the test once for each row. The
        // first column is the key that choose puts into the button's name.
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("refused");
        QTest::newRow("card") << "card" << true;
        QTest::newRow("mobile wallet") << "mobile" << true;
        QTest::newRow("client account") << "credit" << true;
        QTest::newRow("other") << "other" << true;
        QTest::newRow("cash") << "cash" << false;
    }
    void onlyCashMayBeAddedAboveWhatIsLeft() {
        QFETCH(QString, method);
        QFETCH(bool, refused);
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        // The account row needs a student on the bill, or it would be refused for the missing
        // student instead of for the amount.
        setBillStudent(*till.app, till.student());
        inPayment(till, [&](const PaymentView& view) {
            view.choose(method);
            view.type(QStringLiteral("20.00"));
            view.add();
            if (refused) {
                QCOMPARE(snackText(),
                         QStringLiteral("Only cash can be more than the total (to give change)."));
                QCOMPARE(view.side(), QStringLiteral("Still due \u2066$12.34\u2069"));
                // The refused amount stays in the field to be corrected, and the due has not
                // moved.
                QCOMPARE(view.amount()->text(), QStringLiteral("20.00"));
                // Typed again and completed: checkout says the same, and the dialog stays.
                view.complete();
                QVERIFY(view.form->isVisible());
                QCOMPARE(snackText(),
                         QStringLiteral("Only cash can be more than the total (to give change)."));
            } else {
                // Cash of 2000 on a due of 1234 leaves 766 to give back. The steps do not complete
                // the sale, so none is stored in this row either.
                QCOMPARE(view.side(), QStringLiteral("Change \u2066$7.66\u2069"));
            }
        });
        QVERIFY(till.app->data().sales.empty());
        // Closing the dialog without a sale leaves the bill as it was.
        QCOMPARE(till.app->openBill().lines.size(), std::size_t{1});
    }

    void refusalsKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("viaAdd");
        QTest::addColumn<QString>("message");
        // viaAdd selects the button pressed, since adding and completing must both refuse an
        // account payment without a student.
        QTest::newRow("account without a student, add")
            << "credit"
            << "12.34" << true << "Add a student to the bill first.";
        QTest::newRow("account without a student, complete")
            << "credit"
            << "12.34" << false << "Add a student to the bill first.";
        // An empty field counts as nothing paid, so the whole due is missing; in the next row 1234
        // - 1000 leaves 234.
        QTest::newRow("empty field") << "cash"
                                     << "" << false << "Payment is short by \u2066$12.34\u2069.";
        QTest::newRow("short") << "cash"
                               << "10" << false << "Payment is short by \u2066$2.34\u2069.";
        QTest::newRow("nothing to add") << "cash"
                                        << "0" << true << "Enter an amount.";
    }
    void refusalsKeepTheDialogOpen() {
        QFETCH(QString, method);
        QFETCH(QString, typed);
        QFETCH(bool, viaAdd);
        QFETCH(QString, message);
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        inPayment(till, [&](const PaymentView& view) {
            view.choose(method);
            view.type(typed);
            viaAdd ? view.add() : view.complete();
            QVERIFY(view.form->isVisible());
            QCOMPARE(snackText(), message);
        });
        QVERIFY(till.app->data().sales.empty());
    }

    void removingAPaymentPutsTheNewRemainingInTheField() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        inPayment(till, [](const PaymentView& view) {
            view.choose(QStringLiteral("cash"));
            view.type(QStringLiteral("20.00"));
            view.add();
            // The 20.00 covers the due, so there is no remaining amount to suggest.
            QCOMPARE(view.amount()->text(), QString());
            // Only one payment was added, so the lookup by name can find no other payment's
            // button.
            view.form->findChild<QAbstractButton*>(QStringLiteral("removePayment"))->click();
            QCOMPARE(view.amount()->text(), QStringLiteral("12.34"));
            QCOMPARE(view.side(), QStringLiteral("Still due \u2066$12.34\u2069"));
        });
        QVERIFY(till.app->data().sales.empty());
    }

    void aDueOfTwentyOffersThreeNotes() {
        Till till;
        Product pen = till.pen();
        pen.price = 2000;
        // The changed copy must be saved before the scan, so that the bill takes the new price.
        saveProduct(*till.app, pen);
        till.scan(QStringLiteral("4006381333931"));
        inPayment(till, [](const PaymentView& view) {
            // The due is itself a round amount and is offered once, not again as a note.
            QCOMPARE(view.quickAmounts(),
                     (QStringList{QStringLiteral("\u2066$20.00\u2069"), QStringLiteral("\u2066$50.00\u2069"),
                                  QStringLiteral("\u2066$100.00\u2069")}));
        });
    }
};

namespace {
TESSARO_UI_TEST(PaymentDialogTest);
}

}  // namespace tessaro::test

#include "payment_dialog_test.moc"
