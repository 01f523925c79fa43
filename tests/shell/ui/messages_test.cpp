// Snack messages and the action runner.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "app/data/user_error.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/snack_bar.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// German for two texts, so that a test can tell a translated message from the English one.
void loadGerman() {
    // The reader ignores the name it is asked for and returns the same two entries. The keys are
    // the English texts with their placeholders still in braces.
    l10n::loadLanguage("de", [](std::string_view) -> std::optional<std::string> {
        return R"({"Only {n} left of {item}": "Nur noch {n} von {item}",
                   "Something went wrong: {e}": "Etwas ist schiefgelaufen: {e}"})";
    });
}

}  // namespace

class MessagesTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this after each test function and each data row, failed ones included. The
    // language and the current snack are reached without a window, so whatever one test left
    // behind would otherwise show up in the checks of the next.
    void cleanup() {
        l10n::loadLanguage("en", {});
        if (SnackBar* snack = SnackBar::current()) delete snack;
    }

    void runActionReturnsTheResultOfASuccessfulAction() {
        auto window = makeWindow(800);
        // An action with a result gives an optional holding it, here 7. The action without a
        // result further down gives something that reads as true on success.
        const std::optional<int> value = runAction(window.get(), [] { return 7; });
        QCOMPARE(value, std::optional<int>(7));
        int calls = 0;
        QVERIFY(runAction(window.get(), [&calls] { ++calls; }));
        QCOMPARE(calls, 1);
        QVERIFY(SnackBar::current() == nullptr);
    }

    void runActionShowsAUserErrorTranslatedWithItsPlaceholders() {
        loadGerman();
        auto window = makeWindow(800);
        // The body only throws, so its return type would be deduced as void. Spelling out int is
        // what makes the result an optional<int>, which has to come back empty.
        const std::optional<int> value = runAction(window.get(), []() -> int {
            // The text has to be looked up before its placeholders are filled: "Only {n} left of
            // {item}" is a key of the catalogue, "Only 3 left of Pens" is not. The German entry
            // then takes 3 and "Pens".
            throw UserError("Only {n} left of {item}", {{"n", 3}, {"item", "Pens"}});
        });
        QVERIFY(!value.has_value());
        SnackBar* snack = SnackBar::current();
        QVERIFY(snack != nullptr);
        QCOMPARE(snack->text(), QStringLiteral("Nur noch 3 von Pens"));
        QVERIFY(snack->isError());
        QCOMPARE(snack->parentWidget(), window.get());
    }

    void runActionShowsAnyOtherFailureAsSomethingWentWrongAndLogsIt_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("detail");
        // The kind picks what the action throws, and the detail is the text expected after the
        // prefix in both the log and the snack. A thrown int has no what(), so a fixed text stands
        // in for it.
        QTest::newRow("standard exception") << "std"
                                            << "disk full";
        QTest::newRow("anything thrown") << "int"
                                         << "unknown error";
    }
    void runActionShowsAnyOtherFailureAsSomethingWentWrongAndLogsIt() {
        QFETCH(QString, kind);
        QFETCH(QString, detail);
        loadGerman();
        auto window = makeWindow(800);
        // This has to come before the action runs. Qt Test fails the test if the announced message
        // does not arrive, so the line also proves that the failure is logged, with an English
        // prefix although the snack is German.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Tessaro error: ") + detail));
        const bool ok = runAction(window.get(), [&kind] {
            if (kind == QLatin1String("std")) throw std::runtime_error("disk full");
            throw 42;
        });
        QVERIFY(!ok);
        QVERIFY(SnackBar::current() != nullptr);
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("Etwas ist schiefgelaufen: ") + detail);
        QVERIFY(SnackBar::current()->isError());
    }

    void runActionWhoseViewWentAwayLogsButShowsNothing() {
        auto window = makeWindow(800);
        // The view is a child of the window and is deleted inside its own action, so the pointer
        // handed to runAction dangles when the exception is caught. The window is still there,
        // which shows that the snack is left out because of the view.
        auto* view = new QWidget(window.get());
        QTest::ignoreMessage(QtDebugMsg, "Tessaro error: gone");
        const bool ok = runAction(view, [view] {
            delete view;
            throw std::runtime_error("gone");
        });
        QVERIFY(!ok);
        QVERIFY(SnackBar::current() == nullptr);
    }

    void noExceptionLeavesASlotThatRunsItsActionThroughRunAction() {
        auto window = makeWindow(800);
        auto* button = new QPushButton(QStringLiteral("Save"), window.get());
        // Qt does not support exceptions that leave a slot, so runAction has to catch this one
        // inside the lambda. click() emits directly, which is why the snack can be checked on the
        // next line.
        QObject::connect(button, &QPushButton::clicked, button,
                         [button] { runAction(button, [] { throw UserError("Name is required"); }); });
        button->click();
        QVERIFY(SnackBar::current() != nullptr);
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("Name is required"));
    }

    void snackGoesAwayAfterFourSeconds() {
        auto window = makeWindow(800);
        showSnack(window.get(), QStringLiteral("Saved"));
        // A QPointer turns null when its object is destroyed, so the wait below tests that the
        // snack is deleted, not merely hidden.
        QPointer<SnackBar> snack = SnackBar::current();
        QVERIFY(snack != nullptr);
        QVERIFY(snack->isVisible());
        QVERIFY(!snack->isError());
        QCOMPARE(SnackBar::kDurationMs, 4000);
        // The limit leaves two seconds beyond the 4000 ms of the snack; the wait ends as soon as
        // the condition holds.
        QTRY_VERIFY_WITH_TIMEOUT(snack == nullptr, 6000);
    }

    void aSecondSnackReplacesTheFirst() {
        auto window = makeWindow(800);
        showSnack(window.get(), QStringLiteral("First"));
        QPointer<SnackBar> first = SnackBar::current();
        showSnack(window.get(), QStringLiteral("Second"), true);
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("Second"));
        // The second snack must be current at once, while the first may be deleted a little later
        // by the event loop, hence the wait.
        QTRY_VERIFY(first == nullptr);
    }

    void snackShowsOverAnOpenFormAndNotWithoutAView() {
        auto window = makeWindow(800);
        showSnack(nullptr, QStringLiteral("Nowhere"));
        QVERIFY(SnackBar::current() == nullptr);
        bool overTheForm = false;
        // Set up before the form opens, because the callback is what closes the form, and its
        // result is read straight after showFormDialog returns.
        whenModalOpens([&overTheForm, &window](QWidget* modal) {
            showSnack(window.get(), QStringLiteral("Over the form"));
            // The snack was asked for on the window, yet its parent has to be the open form.
            overTheForm = SnackBar::current()->parentWidget() == modal;
            static_cast<FormDialog*>(modal)->reject();
        });
        showFormDialog(
            window.get(), [](FormDialog&) { return new QLabel(QStringLiteral("Body")); },
            QStringLiteral("Form"));
        QVERIFY(overTheForm);
    }

    void aSnackShownBeforeAFormOpensStaysAboveItsVeilForItsTime() {
        auto window = makeWindow(800);
        showSnack(window.get(), QStringLiteral("Saved"));
        QPointer<SnackBar> snack = SnackBar::current();
        bool onTheForm = false;
        bool goneWhileOpen = false;
        whenModalOpens([&](QWidget* modal) {
            // The snack was created on the window, so finding the same object under the form means
            // that it was moved there, not shown anew.
            onTheForm = snack != nullptr && snack->parentWidget() == modal && snack->isVisible();
            QTRY_VERIFY_WITH_TIMEOUT(snack == nullptr, 6000);
            // The form is still open when the snack has gone, so the snack ended by its own time
            // and not because its parent closed.
            goneWhileOpen = modal->isVisible();
            static_cast<FormDialog*>(modal)->reject();
        });
        showFormDialog(
            window.get(), [](FormDialog&) { return new QLabel(QStringLiteral("Body")); },
            QStringLiteral("Form"));
        QVERIFY(onTheForm);
        QVERIFY(goneWhileOpen);
    }

    void aSnackStillShownWhenItsFormClosesGoesBackToTheWindow() {
        auto window = makeWindow(800);
        QPointer<SnackBar> snack;
        whenModalOpens([&](QWidget* modal) {
            showSnack(window.get(), QStringLiteral("Saved"));
            snack = SnackBar::current();
            static_cast<FormDialog*>(modal)->reject();
        });
        showFormDialog(
            window.get(), [](FormDialog&) { return new QLabel(QStringLiteral("Body")); },
            QStringLiteral("Form"));
        // Qt deletes children along with their parent. A snack left under the form would go with
        // it and make this pointer null, so it has to be moved back to the window first.
        QVERIFY(snack != nullptr);
        QCOMPARE(snack->parentWidget(), window.get());
        QVERIFY(snack->isVisible());
    }

    void snackTextIsPlain() {
        auto window = makeWindow(800);
        showSnack(window.get(), QStringLiteral("<b>Pens</b>"));
        auto* label = SnackBar::current()->findChild<QLabel*>();
        // By default a QLabel guesses the format and would draw the tags as bold type; plain text
        // shows them as typed.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
};

TESSARO_UI_TEST(MessagesTest);

}  // namespace tessaro::test

#include "messages_test.moc"
