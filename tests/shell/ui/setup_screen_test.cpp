// The first-run setup and the choosers it shares with the settings screen.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/app_root.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/setup_screen.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/app_state.h"
#include "tests/shell/ui/bidi_line.h"
#include "tests/shell/ui/shell_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// Only the students section gets a view here, a bare widget that ignores the app state. Its object
// name is what writesTheSettingsAndOpensStudents looks for to prove that this section opened after
// the setup.
SectionFactories studentsScreen() {
    return {{Section::students, [](AppState&, QWidget* parent) {
                 auto* view = new QWidget(parent);
                 view->setObjectName(QStringLiteral("StudentsScreen"));
                 return view;
             }}};
}

// Compares the whole text, so the caller must spell out the direction isolates that a currency
// chip's label carries. The first match wins. Without a match the result is null, which a caller
// has to check before it clicks.
Chip* chipLabelled(QWidget* form, const QString& label) {
    for (Chip* chip : form->findChildren<Chip*>()) {
        if (chip->text() == label) return chip;
    }
    return nullptr;
}

}  // namespace

// Each test starts the program afresh in its own ShellFixture, so settings written by one are not
// seen by the next. Language, layout direction and the current snack bar belong to the whole
// process instead, and cleanup() puts those back.
class SetupScreenTest : public QObject {
    Q_OBJECT
  private slots:
    // On a narrow window the setup fits its width: the long "Add examples" line wraps under itself rather
    // than widening the page past the window, in either direction.
    void theSetupFitsANarrowWindow_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("ltr") << false;
        QTest::newRow("rtl") << true;
    }
    void theSetupFitsANarrowWindow() {
        QFETCH(bool, rightToLeft);
        // The direction is application-wide and is set before start() builds the window, so that
        // the setup is laid out in it from the beginning.
        QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        ShellFixture fixture;
        HomeShell* shell = fixture.start(400, 800, studentsScreen())->homeShell();
        SetupScreen* setup = shell->setupScreen();
        QVERIFY(setup != nullptr);
        settle();
        auto* scroll = setup->findChild<QScrollArea*>();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(scroll != nullptr);
        // A scroll bar whose maximum is 0 has nowhere to go: the page is no wider than the
        // viewport.
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QCheckBox* examples = setup->examplesSwitch();
        // QRect::right() is left + width - 1, so a box at 0 that fills a 360 wide parent ends at
        // 359 and passes, while one pixel more fails.
        QVERIFY(examples->geometry().right() < examples->parentWidget()->width());
        // More than two line heights can only come from a wrapped label. With a font height of 17,
        // for example, the box must be over 34 high.
        QVERIFY2(examples->height() > 2 * examples->fontMetrics().height(),
                 qPrintable(QString::number(examples->height())));
        // The whole line still turns the switch, the wrapped text included.
        const bool was = examples->isChecked();
        QTest::mouseClick(examples, Qt::LeftButton, {},
                          QPoint(examples->width() / 2, examples->height() - 4));
        QCOMPARE(examples->isChecked(), !was);
    }

    // Qt Test runs this after each test function and each data row, also when a check has failed
    // and returned early, so a test need not undo a language or direction itself. With no snack
    // bar showing, the delete gets null and does nothing.
    void cleanup() {
        l10n::loadLanguage("en", {});
        QApplication::setLayoutDirection(Qt::LeftToRight);
        delete SnackBar::current();
    }

    void writesTheSettingsAndOpensStudents() {
        ShellFixture fixture;
        HomeShell* shell = fixture.start(1280, 720, studentsScreen())->homeShell();
        SetupScreen* setup = shell->setupScreen();
        QVERIFY(setup != nullptr);
        QVERIFY(shell->currentSection() == nullptr);
        QCOMPARE(setup->schoolNameField()->text(), QString());
        QCOMPARE(setup->taxRateField()->text(), QStringLiteral("0"));
        QVERIFY(setup->taxModeButton(TaxMode::exclusive)->isChecked());
        QCOMPARE(withoutIsolates(setup->currencyButton()->text()),
                 QStringLiteral("Currency: USD  ($1,234.50)"));

        // The spaces around the name are there to be dropped: the stored text checked below is
        // "Hill View" without them.
        setup->schoolNameField()->setText(QStringLiteral("  Hill View  "));
        setup->taxModeButton(TaxMode::inclusive)->click();
        // The two parts are one segmented choice: the arrow keys move it as a click does.
        QTest::keyClick(setup->taxModeButton(TaxMode::inclusive), Qt::Key_Left);
        QVERIFY(setup->taxModeButton(TaxMode::exclusive)->isChecked());
        QVERIFY(!setup->taxModeButton(TaxMode::inclusive)->isChecked());
        // The right arrow brings the choice back to inclusive, which the stored settings are
        // checked for at the end.
        QTest::keyClick(setup->taxModeButton(TaxMode::exclusive), Qt::Key_Right);
        QVERIFY(setup->taxModeButton(TaxMode::inclusive)->isChecked());
        // The rate may be typed with spaces and a percent sign. It is stored as the bare number
        // 12, without quotes.
        setup->taxRateField()->setText(QStringLiteral(" 12 % "));
        setup->openButton()->click();

        // Waits, with the event loop running, until the setup screen is gone. The section and the
        // file are looked at only after that, so the test does not depend on the work being done
        // when click() returns.
        QTRY_VERIFY(shell->setupScreen() == nullptr);
        QCOMPARE(shell->index(), 0);
        QCOMPARE(shell->currentSection()->objectName(), QStringLiteral("StudentsScreen"));
        // Each part is searched for on its own, so the order of the keys in the file does not
        // matter. On a failure the whole stored text is printed.
        const std::string stored = readFile(fixture.documentFile("settings.json"));
        for (const char* part : {R"("storeName":"Hill View")", R"("setupDone":true)",
                                 R"("taxMode":"inclusive")", R"("defaultTaxRate":12)"}) {
            QVERIFY2(stored.find(part) != std::string::npos, stored.c_str());
        }
    }

    void addsTheExamplesOnlyWhenTheSwitchIsOn_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("students");
        QTest::newRow("on") << true << 12;
        QTest::newRow("off") << false << 0;
    }
    // The switch starts on, so the "on" row leaves it alone and the "off" row clicks it once. The
    // number of students in the loaded data then tells whether the examples were added: 12 or
    // none.
    void addsTheExamplesOnlyWhenTheSwitchIsOn() {
        QFETCH(bool, on);
        QFETCH(int, students);
        ShellFixture fixture;
        AppRoot* root = fixture.start(1280, 720, studentsScreen());
        SetupScreen* setup = root->homeShell()->setupScreen();
        QVERIFY(setup->examplesSwitch()->isChecked());
        QCOMPARE(setup->examplesSwitch()->text(),
                 QStringLiteral("Add example classes, students and fees to try it out"));
        if (!on) setup->examplesSwitch()->click();
        setup->openButton()->click();
        QTRY_VERIFY(root->homeShell()->setupScreen() == nullptr);
        // QCOMPARE wants both sides of one type, hence the cast of the unsigned size to the int of
        // the data column.
        QCOMPARE(static_cast<int>(root->app().data().students.size()), students);
    }

    void refusesATaxRateOutsideZeroToAHundred_data() {
        QTest::addColumn<QString>("rate");
        QTest::newRow("above") << "100.5";
        QTest::newRow("negative") << "-1";
        QTest::newRow("letters") << "ten";
        // NaN compares false with every number, so a check written as "below 0 or above 100" would
        // let it through. This row demands that it is refused like the others.
        QTest::newRow("not a number") << "NaN";
    }
    void refusesATaxRateOutsideZeroToAHundred() {
        QFETCH(QString, rate);
        ShellFixture fixture;
        HomeShell* shell = fixture.start(1280, 720)->homeShell();
        SetupScreen* setup = shell->setupScreen();
        setup->taxRateField()->setText(rate);
        setup->openButton()->click();
        QCOMPARE(snackText(), QStringLiteral("Tax rate must be 0 to 100."));
        QVERIFY(SnackBar::current()->isError());
        // The same pointer means that the screen was kept and not built anew. With the button
        // still enabled and no settings file written, the user can correct the rate and try again.
        QVERIFY(shell->setupScreen() == setup);
        QVERIFY(setup->openButton()->isEnabled());
        QVERIFY(!std::filesystem::exists(fixture.documentFile("settings.json")));
        QVERIFY(!fixture.shell()->setupScreen()->isHidden());
    }

    // The obstacle is made only after start() has finished the load, so it meets the write and not
    // the read. The entry inside keeps the folder from being empty, since an empty one could
    // simply be removed to make way for the file.
    void aFailedWriteKeepsTheScreenAndShowsTheError() {
        ShellFixture fixture;
        HomeShell* shell = fixture.start(1280, 720)->homeShell();
        // A folder where the settings document belongs makes its write fail.
        std::filesystem::create_directories(fixture.documentFile("settings.json") / "blocker");
        SetupScreen* setup = shell->setupScreen();
        setup->schoolNameField()->setText(QStringLiteral("Hill View"));
        // Has to stand before the click that causes the message. It is also a check: Qt Test fails
        // the test if no debug message with this beginning arrives.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Tessaro error: ")));
        setup->openButton()->click();
        // Lets events that the click has queued run before the outcome is judged.
        QApplication::processEvents();
        QVERIFY(snackText().startsWith(QStringLiteral("Something went wrong: ")));
        QVERIFY(shell->setupScreen() == setup);
        QVERIFY(setup->openButton()->isEnabled());
        QVERIFY(!fixture.shell()->setupScreen()->isHidden());
        QCOMPARE(setup->schoolNameField()->text(), QStringLiteral("Hill View"));
        QVERIFY(!setup->window()->findChild<SetupScreen*>()->isHidden());

        // The folder has an entry, so it takes remove_all to delete it. The second click then goes
        // through on the same screen, which shows that the failed attempt left nothing behind that
        // blocks a retry.
        std::filesystem::remove_all(fixture.documentFile("settings.json"));
        setup->openButton()->click();
        QTRY_VERIFY(shell->setupScreen() == nullptr);
    }

    void theLanguageButtonComesAfterTheIntroductionAtTheEnd() {
        ShellFixture fixture;
        SetupScreen* setup = fixture.start(1280, 720)->homeShell()->setupScreen();
        QCoreApplication::processEvents();
        auto* button = setup->findChild<QPushButton*>(QStringLiteral("setupLanguage"));
        QLabel* intro = nullptr;
        for (QLabel* label : setup->findChildren<QLabel*>()) {
            // The introduction is recognised by the start of its text, so rewording that start
            // makes intro stay null and the check below fail.
            if (label->text().startsWith(QStringLiteral("Three quick choices"))) intro = label;
        }
        QVERIFY(button != nullptr && intro != nullptr);
        // Both rectangles are mapped to the setup screen, because geometry() is relative to each
        // widget's own parent and the two could not be compared.
        const QRect introAt(intro->mapTo(setup, QPoint(0, 0)), intro->size());
        const QRect buttonAt(button->mapTo(setup, QPoint(0, 0)), button->size());
        QVERIFY(buttonAt.top() >= introAt.bottom());
        // The end is the right-hand side here, as the layout runs left to right. One pixel of
        // difference is allowed.
        QVERIFY(buttonAt.right() >= introAt.right() - 1);
    }

    // Opens the chooser three times on one setup screen: a built-in currency, a custom one after
    // three refusals, and a close without a choice. Each handler is set up before the click that
    // opens the dialog, and the result is read straight after click() returns.
    void theCurrencyChooserTakesABuiltInOrACheckedCustomCurrency() {
        ShellFixture fixture;
        SetupScreen* setup = fixture.start(1280, 720)->homeShell()->setupScreen();

        whenModalOpens([](QWidget* modal) {
            // U+2066 and U+2069 open and close a left-to-right isolate, which keeps code and
            // symbol in order within right-to-left text. They are part of the chip's text and so
            // of the comparison.
            Chip* yen = chipLabelled(modal, QStringLiteral("\u2066JPY ¥\u2069"));
            QVERIFY(yen != nullptr);
            QVERIFY(chipLabelled(modal, QStringLiteral("\u2066USD $\u2069"))->isChecked());
            yen->click();
        });
        setup->currencyButton()->click();
        QCOMPARE(setup->currency().code, "JPY");
        // The sample keeps its digits and follows the currency's decimals: 123450 reads 1,234.50
        // with the two decimals of USD and 123,450 with none for JPY.
        QCOMPARE(withoutIsolates(setup->currencyButton()->text()),
                 QStringLiteral("Currency: JPY  (¥123,450)"));

        // Collected here and compared after the dialog has closed, because a failing QCOMPARE
        // inside the handler returns from the handler alone.
        QStringList refusals;
        whenModalOpens([&refusals](QWidget* modal) {
            const auto fields = modal->findChildren<OutlinedField*>();
            // The code field is taken to be the first and the symbol field the second, in the
            // order findChildren gives them. The count guards the two indexes.
            QCOMPARE(fields.size(), 2);
            QPushButton* use = nullptr;
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Use this currency")) use = button;
            }
            // One code that is too short, one with a digit, one symbol with a minus sign. The
            // dialog has to stay open after each refusal, since the loop goes on typing into the
            // same fields.
            for (const auto& [code, symbol] :
                 {std::pair{"C", ""}, std::pair{"C1F", ""}, std::pair{"CHF", "F-"}}) {
                fields[0]->setText(QString::fromUtf8(code));
                fields[1]->setText(QString::fromUtf8(symbol));
                use->click();
                refusals << snackText();
            }
            // Shows what is filled in for the user: "chf" comes back as "CHF", the empty symbol
            // becomes the code, and the entry at index 2 gives the 3 in the expected currency.
            fields[0]->setText(QStringLiteral("chf"));
            fields[1]->setText(QString());
            modal->findChild<QComboBox*>()->setCurrentIndex(2);
            use->click();
        });
        setup->currencyButton()->click();
        QCOMPARE(refusals.at(0), QStringLiteral("Enter a currency code."));
        QVERIFY(refusals.at(1).startsWith(QStringLiteral("The currency code may not contain digits")));
        QVERIFY(refusals.at(2).startsWith(QStringLiteral("The currency symbol may not contain digits")));
        QCOMPARE(setup->currency(), (Currency{"CHF", "CHF", 3, false}));

        // Closed without a choice: the currency stays.
        whenModalOpens([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        setup->currencyButton()->click();
        QCOMPARE(setup->currency().code, "CHF");
    }

    // The expected order is built from the translated label itself, so the wording of the
    // translation may change as long as {code} stays before {n}.
    void theCurrencyButtonNamesTheCodeBeforeItsSampleInArabic() {
        ShellFixture fixture;
        AppRoot* root = fixture.start(1280, 720);
        SetupScreen* setup = root->homeShell()->setupScreen();
        const QString arabic = qs(findLanguage("ar").nativeName);
        whenModalOpens([arabic](QWidget* modal) {
            for (QRadioButton* radio : modal->findChildren<QRadioButton*>()) {
                if (radio->text() == arabic) radio->click();
            }
        });
        setup->languageButton()->click();
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        // "Currency: USD  ($1,234.50)" as an Arabic reader reads it: the code first, the sample whole in its
        // brackets after it.
        const QString label = qs(l10n::tr("Currency: {code}  ({n})"));
        const qsizetype code = label.indexOf(QLatin1String("{code}"));
        // The label is cut around the placeholders, 6 and 3 characters long. In the English text
        // {code} is at 10 and {n} at 19, so the pieces are "Currency: ", then the 19 - 10 - 6 = 3
        // characters "  (" from 16, then ")" from 22.
        const qsizetype sample = label.indexOf(QLatin1String("{n}"));
        QCOMPARE(visualOrder(setup->currencyButton()->text(), Qt::RightToLeft),
                 expectedOrder({words(label.left(code)), value(QStringLiteral("USD")),
                                words(label.mid(code + 6, sample - code - 6)),
                                value(QStringLiteral("$1,234.50")), words(label.mid(sample + 3))},
                               Qt::RightToLeft));
    }

    // The language is stored as soon as it is chosen, before the setup is finished: setupDone must
    // still be false. The typed school name has to survive the change of all texts and of the
    // direction.
    void theLanguageButtonSwitchesAndStoresTheLanguageKeepingTheAnswers() {
        ShellFixture fixture;
        AppRoot* root = fixture.start(1280, 720);
        SetupScreen* setup = root->homeShell()->setupScreen();
        setup->schoolNameField()->setText(QStringLiteral("Hill View"));
        QCOMPARE(setup->languageButton()->text(), QStringLiteral("English"));

        whenModalOpens([](QWidget* modal) {
            for (QRadioButton* radio : modal->findChildren<QRadioButton*>()) {
                if (radio->text() == QStringLiteral("اردو")) radio->click();
            }
        });
        setup->languageButton()->click();
        QCOMPARE(root->app().data().settings.language, "ur");
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(setup->languageButton()->text(), QStringLiteral("اردو"));
        QCOMPARE(setup->schoolNameField()->text(), QStringLiteral("Hill View"));
        QVERIFY(readFile(fixture.documentFile("settings.json")).find(R"("language":"ur")") !=
                std::string::npos);
        QVERIFY(!root->app().data().settings.setupDone);

        // "Same as this device" stores the empty text and follows the device.
        whenModalOpens([](QWidget* modal) { modal->findChildren<QRadioButton*>().first()->click(); });
        setup->languageButton()->click();
        QCOMPARE(root->app().data().settings.language, "");
        // The fixture gives en-GB as the device's language, so following the device turns the
        // layout back from right to left.
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    }
};

TESSARO_UI_TEST(SetupScreenTest);

}  // namespace tessaro::test

#include "setup_screen_test.moc"
