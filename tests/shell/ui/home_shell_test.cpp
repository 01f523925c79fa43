// The root view and the home shell: start-up, navigation, languages and the load-error banner.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/loading_page.h"
#include "app/shell/ui/modal_overlay.h"
#include "app/shell/ui/more_sheet.h"
#include "app/shell/ui/navigation_bar.h"
#include "app/shell/ui/section_header.h"
#include "app/shell/ui/settings_pickers.h"
#include "app/shell/ui/setup_screen.h"
#include "app/shell/ui/theme.h"
#include "app/state/settings_operations.h"
#include "tests/shell/ui/shell_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// A section screen that tells which section it is and how many have been made.
SectionFactories countingSections(int& made) {
    // The factories write to the caller's `made` through a reference, so that int has to live as
    // long as the shell that may call them. The map holds entries for students and reports alone;
    // tests open another section to see what the shell shows without a factory.
    SectionFactories factories;
    for (Section section : {Section::students, Section::reports}) {
        // `section` is captured by value because the loop variable ends with its pass, while the
        // factory runs later, when the shell opens the section.
        factories[section] = [&made, section](AppState&, QWidget* parent) {
            ++made;
            auto* view = new QLabel(parent);
            view->setObjectName(section == Section::students ? QStringLiteral("StudentsScreen")
                                                             : QStringLiteral("ReportsScreen"));
            return view;
        };
    }
    return factories;
}

// A section that shows how many changes of the students it has heard.
class HeardChanges : public QLabel {
  public:
    // The label's own text is the counter: "0" is read back as a number, raised by one and written
    // again, so after one change of the students it reads "1".
    HeardChanges(AppState& app, QWidget* parent)
        : QLabel(QStringLiteral("0"), parent),
          subscription_(app, {Change::students}, [this] { setText(QString::number(text().toInt() + 1)); }) {}

  private:
    // As a member, the subscription is destroyed before the QLabel base, whose text its callback
    // writes.
    AppStateSubscription subscription_;
};

// Searches all descendants for a header, not just direct children. An empty string means that the
// section has none, so comparing with a real title then fails rather than crashes.
QString sectionTitle(QWidget* section) {
    auto* header = section->findChild<SectionHeader*>();
    return header != nullptr ? header->title() : QString();
}

}  // namespace

// Qt Test runs the private slots as cases; a slot ending in `_data` supplies the rows for the case
// it is named after. A failed QVERIFY or QCOMPARE returns from the function it stands in, so
// inside a lambda it ends the lambda and the case goes on. Cases that check inside a modal
// callback therefore look at the outcome again in their own body.
class HomeShellTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this after each case and each data row, also after a failed one. Language and
    // layout direction belong to the whole process, so without the reset the "ar" row would leave
    // the next case right-to-left.
    void cleanup() {
        l10n::loadLanguage("en", {});
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // With `false` as the last argument, start() returns while loading is still under way. The
    // first three checks must come before anything runs the event loop, or the loading page might
    // already have given way to the shell.
    void showsTheLoadingPageThenTheHomeShellOnStudents() {
        ShellFixture fixture;
        fixture.writeSettings("");
        int made = 0;
        AppRoot* root = fixture.start(1280, 720, countingSections(made), false);
        QVERIFY(root->loadingPage() != nullptr);
        QVERIFY(root->homeShell() == nullptr);
        QVERIFY(!root->app().loaded());

        // QTRY_VERIFY runs the event loop until the condition holds or its timeout ends, which
        // lets the load finish.
        QTRY_VERIFY(root->homeShell() != nullptr);
        QVERIFY(root->app().loaded());
        HomeShell* shell = root->homeShell();
        QCOMPARE(shell->index(), 0);
        QVERIFY(shell->setupScreen() == nullptr);
        QCOMPARE(shell->currentSection()->objectName(), QStringLiteral("StudentsScreen"));
        QVERIFY(!shell->banner()->isVisibleTo(shell));
        QCOMPARE(root->app().data().settings.storeName, "Hill View");
        // Waited for separately, since the loading page may still exist for a moment after the
        // home shell has appeared.
        QTRY_VERIFY(root->loadingPage() == nullptr);
    }

    void aDialogShowsTheChangesOfTheScreenUnderIt() {
        ShellFixture fixture;
        fixture.writeSettings("");
        SectionFactories sections;
        sections[Section::students] = [](AppState& app, QWidget* parent) {
            auto* view = new HeardChanges(app, parent);
            view->setObjectName(QStringLiteral("heard"));
            // With digits 200 pixels high, the step from "0" to "1" alters a large area of the
            // window, and so of the picture taken of it.
            QFont big = view->font();
            big.setPixelSize(200);
            view->setFont(big);
            return view;
        };
        AppRoot* root = fixture.start(1280, 720, sections);
        QTRY_VERIFY(root->homeShell() != nullptr);
        HomeShell* shell = root->homeShell();
        bool followed = false;
        bool changed = false;
        // Registered before showFormDialog, because the flags are read right after that call
        // without any waiting: the callback must have run, and closed the form, by then.
        whenModalOpens([&](QWidget* modal) {
            auto* overlay = qobject_cast<ModalOverlay*>(modal);
            const QImage before = overlay->backdrop().toImage();
            root->app().notify(Change::students);
            // No event loop runs between notify() and this check, so the subscriber has to hear
            // the change within the call itself. The backdrop may follow later, which is why it is
            // polled for up to 50 times 10 ms, half a second.
            QCOMPARE(shell->findChild<QLabel*>(QStringLiteral("heard"))->text(), QStringLiteral("1"));
            // The picture under the veil is the window as it is now, not as it was when the dialog opened.
            for (int i = 0; i < 50 && overlay->backdrop().toImage() == before; ++i) QTest::qWait(10);
            changed = overlay->backdrop().toImage() != before;
            followed = true;
            closeForm(modal);
        });
        showFormDialog(
            shell, [](FormDialog&) { return new QLabel(QStringLiteral("Profile")); },
            QStringLiteral("Profile"));
        QVERIFY(followed);
        QVERIFY(changed);
    }

    void theWindowTheViewIsEmbeddedInIsNamedForTheProgram() {
        ShellFixture fixture;
        fixture.writeSettings("");
        AppRoot* root = fixture.start(1280, 720);
        QCOMPARE(root->window()->windowTitle(), QStringLiteral("Tessaro \u2013 norvane"));
        // The root is a child inside another window, so the title checked above is that of the
        // outer window, not one set on the root alone.
        QVERIFY(root->window() != root);
    }

    // The count traces the factories: start-up makes students (1), Fees has no factory and leaves
    // it at 1, reports makes it 2, and going back to students builds that screen anew (3). A
    // section without a factory is recognised by its header's title.
    void sectionsComeFromTheirFactoriesAfreshOrShowTheirTitle() {
        ShellFixture fixture;
        fixture.writeSettings("");
        int made = 0;
        HomeShell* shell = fixture.start(1280, 720, countingSections(made))->homeShell();
        QCOMPARE(made, 1);
        shell->rail()->button(1)->click();
        QCOMPARE(shell->index(), 1);
        QCOMPARE(sectionTitle(shell->currentSection()), QStringLiteral("Fees"));
        shell->rail()->button(7)->click();
        QCOMPARE(shell->currentSection()->objectName(), QStringLiteral("ReportsScreen"));
        shell->rail()->button(0)->click();
        QCOMPARE(made, 3);
        // Choosing the section shown keeps its screen.
        shell->rail()->button(0)->click();
        QCOMPARE(made, 3);
    }

    void aChangeOfLanguageMakesTheOpenSectionAfreshAndNothingElseDoes() {
        ShellFixture fixture;
        fixture.writeSettings("");
        int made = 0;
        AppRoot* root = fixture.start(1280, 720, countingSections(made));
        HomeShell* shell = root->homeShell();
        QCOMPARE(made, 1);
        // A change of settings in the same language keeps the screen and whatever it holds.
        runAction(root, [root] { saveLanguage(root->app(), "en"); });
        QCOMPARE(made, 1);

        // A QPointer turns null when its widget is destroyed. The old screen is still alive when
        // the pointers are compared, so the new one cannot have the same address; the deferred
        // deletion is then forced through to show that the old screen really goes.
        const QPointer<QWidget> before = shell->currentSection();
        runAction(root, [root] { saveLanguage(root->app(), "ar"); });
        QCOMPARE(made, 2);
        QVERIFY(shell->currentSection() != before);
        QCOMPARE(shell->currentSection()->layoutDirection(), Qt::RightToLeft);
        // The screen that was open goes once the call that changed the language has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(before.isNull());
    }

    // 719 and 720 stand on either side of the switch, so a comparison off by one fails a row; 400
    // and 1280 lie well inside each layout.
    void theRailShowsFrom720AndTheBottomBarBelow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("720") << 720 << true;
        QTest::newRow("719") << 719 << false;
        QTest::newRow("1280") << 1280 << true;
        QTest::newRow("400") << 400 << false;
    }
    void theRailShowsFrom720AndTheBottomBarBelow() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        ShellFixture fixture;
        fixture.writeSettings("");
        HomeShell* shell = fixture.start(width, 700)->homeShell();
        // Confirms that the shell really got the width asked for; otherwise the layout checks
        // below would be judging another width.
        QCOMPARE(shell->width(), width);
        QCOMPARE(shell->isWide(), wide);
        QCOMPARE(shell->rail()->isVisible(), wide);
        QCOMPARE(shell->bottomBar()->isVisible(), !wide);
        // Both bars exist at either width and merely change visibility, so their buttons can be
        // checked in all rows. The rail has a button for each of its nine destinations, while the
        // bottom bar's last of five is "More".
        QCOMPARE(shell->rail()->count(), 9);
        QCOMPARE(shell->bottomBar()->count(), 5);
        QCOMPARE(shell->rail()->button(8)->label(), QStringLiteral("Settings"));
        QCOMPARE(shell->bottomBar()->button(4)->label(), QStringLiteral("More"));
    }

    // The bottom bar has direct buttons for sections 0 to 3, and its button 4 stands for the rest.
    // Section 8 therefore marks button 4, which takes the label "Settings"; choosing section 2
    // marks button 2 and gives "More" back. Widening again marks the same index on the rail.
    void narrowingKeepsTheSectionAndMarksMore() {
        ShellFixture fixture;
        fixture.writeSettings("");
        HomeShell* shell = fixture.start(1000, 700)->homeShell();
        shell->rail()->button(8)->click();
        QCOMPARE(shell->rail()->selected(), 8);
        fixture.resize(500);
        QVERIFY(!shell->isWide());
        QCOMPARE(shell->index(), 8);
        QCOMPARE(shell->bottomBar()->selected(), 4);
        QCOMPARE(shell->bottomBar()->button(4)->label(), QStringLiteral("Settings"));
        shell->bottomBar()->button(2)->click();
        QCOMPARE(shell->index(), 2);
        QCOMPARE(shell->bottomBar()->selected(), 2);
        QCOMPARE(shell->bottomBar()->button(4)->label(), QStringLiteral("More"));
        fixture.resize(900);
        QCOMPARE(shell->rail()->selected(), 2);
    }

    // A laptop's 720-pixel screen less its title bar and task bar leaves about 560 pixels: the wide shell
    // must not ask for more, and every destination of the rail must stay inside it with its label readable.
    void theRailFitsAShortWideWindow() {
        ShellFixture fixture;
        fixture.writeSettings("");
        AppRoot* root = fixture.start(1000, 700);
        // A window cannot be made smaller than its layout's minimum, so asking for 560 and then
        // reading the height back shows whether the shell needs more. The width of 1000 keeps it
        // in the wide layout.
        fixture.resize(1000, 560);
        HomeShell* shell = root->homeShell();
        QVERIFY(shell->isWide());
        QCOMPARE(fixture.window()->height(), 560);
        QVERIFY2(root->height() <= 560, qPrintable(QString::number(root->height())));
        const QFontMetrics label(textFont(TextStyle::LabelMedium, 700));
        for (int i = 0; i < shell->rail()->count(); ++i) {
            QWidget* button = shell->rail()->button(i);
            // A button's position is relative to its parent, so it is mapped into the root's
            // coordinates before the two rectangles are compared. On failure the message gives the
            // button's index.
            const QRect inRoot(button->mapTo(root, QPoint(0, 0)), button->size());
            QVERIFY2(root->rect().contains(inRoot), qPrintable(QString::number(i)));
            // Being inside the window is not enough: a button squeezed below 32 pixels plus one
            // line of its label would also pass the check above.
            QVERIFY(button->height() >= 32 + label.height());
        }
    }

    // The sheet's rows 0 to 4 stand for sections 4 to 8, so row 3 opens section 7, Reports. The
    // callback is registered anew before each opening, and the results are read straight after the
    // tap, once the sheet has closed.
    void theMoreSheetOffersTheLastFiveSectionsAndMarksTheCurrentOne() {
        ShellFixture fixture;
        fixture.writeSettings("");
        int made = 0;
        HomeShell* shell = fixture.start(400, 800, countingSections(made))->homeShell();

        // Dismissed: nothing changes.
        QStringList labels;
        whenModalOpens([&labels](QWidget* modal) {
            auto* sheet = qobject_cast<MoreSheet*>(modal);
            QVERIFY(sheet != nullptr);
            for (SheetRow* row : sheet->rows()) labels << row->text();
            QTest::keyClick(sheet, Qt::Key_Escape);
        });
        shell->bottomBar()->button(4)->click();
        QCOMPARE(labels, (QStringList{"Counter", "Sales", "School", "Reports", "Settings"}));
        QCOMPARE(shell->index(), 0);
        QCOMPARE(shell->bottomBar()->selected(), 0);

        whenModalOpens([](QWidget* modal) { static_cast<MoreSheet*>(modal)->rows().at(3)->click(); });
        shell->onBottomBarTap(4);
        QCOMPARE(shell->index(), 7);
        QCOMPARE(shell->currentSection()->objectName(), QStringLiteral("ReportsScreen"));
        QCOMPARE(shell->bottomBar()->selected(), 4);
        QCOMPARE(shell->bottomBar()->button(4)->label(), QStringLiteral("Reports"));

        QList<bool> marked;
        whenModalOpens([&marked](QWidget* modal) {
            auto* sheet = static_cast<MoreSheet*>(modal);
            for (SheetRow* row : sheet->rows()) marked << row->isSelected();
            // Closing by reject() chooses nothing, so the index must still be 7 afterwards.
            sheet->reject();
        });
        shell->onBottomBarTap(4);
        // The mark is on the fourth row, as section 7 less the four direct buttons gives row 3.
        QCOMPARE(marked, (QList<bool>{false, false, false, true, false}));
        QCOMPARE(shell->index(), 7);
    }

    // The unknown code checks the fallback: a language setting that is not recognised must give a
    // left-to-right layout and the English locale rather than fail.
    void arabicAndUrduTurnTheLayoutRightToLeft_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("ar") << "ar" << true;
        QTest::newRow("ur") << "ur" << true;
        QTest::newRow("de") << "de" << false;
        QTest::newRow("unknown code") << "xx" << false;
    }
    void arabicAndUrduTurnTheLayoutRightToLeft() {
        QFETCH(QString, language);
        QFETCH(bool, rightToLeft);
        ShellFixture fixture;
        fixture.writeSettings(language.toStdString());
        HomeShell* shell = fixture.start(1280, 720)->homeShell();
        // The direction is checked on the application, the shell and the open section, since a
        // widget with a direction of its own would not follow the application's.
        const Qt::LayoutDirection expected = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        QCOMPARE(QApplication::layoutDirection(), expected);
        QCOMPARE(shell->layoutDirection(), expected);
        QCOMPARE(shell->currentSection()->layoutDirection(), expected);
        // The rail stands at the start of the line: the right edge in a right-to-left layout.
        const bool railOnRight = shell->rail()->geometry().center().x() > shell->width() / 2;
        QCOMPARE(railOnRight, rightToLeft);
        QCOMPARE(QLocale().language(), QLocale(language == "xx" ? "en" : language).language());
    }

    // translate() gives back its source text when no installed translator knows it. "Cancel"
    // therefore shows that no Qt translation is active, while "Abbrechen" needs Qt's German
    // catalogue on the machine running the test.
    void qtsOwnTextsFollowTheLanguageWhereTheSystemHasThem() {
        ShellFixture fixture;
        fixture.writeSettings("de");
        AppRoot* root = fixture.start(1280, 720);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        // Back to English: Qt's translator goes with the language.
        runAction(root, [root] { saveLanguage(root->app(), "en"); });
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        // Swahili has no Qt translation on the system: Qt's texts stay English, the language still applies.
        runAction(root, [root] { saveLanguage(root->app(), "sw"); });
        // The program's own language is checked apart from Qt's texts, because "Cancel" alone
        // would look the same if the switch to Swahili had been ignored.
        QCOMPARE(l10n::currentLanguageCode(), std::string("sw"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    // set() stores the value and then emits changed(), and the theme is read at once without
    // running the event loop, so the shell must react within the signal. The palette check shows
    // that the application's colours change along with the theme.
    void theThemeFollowsTheSystemWhileRunning() {
        ShellFixture fixture;
        fixture.writeSettings("");
        HomeShell* shell = fixture.start(1280, 720)->homeShell();
        QVERIFY(!currentTheme(shell).isDark());
        fixture.scheme().set(true);
        QVERIFY(currentTheme(shell).isDark());
        QCOMPARE(QApplication::palette().color(QPalette::Window), darkTheme().pageBackground);
        fixture.scheme().set(false);
        QVERIFY(!currentTheme(shell).isDark());
    }

    void aDamagedDocumentGivesTheBannerAboveTheSetupAndEverySection() {
        ShellFixture fixture;
        // Held bills are read strictly: a bill whose lines are not a list fails the whole load.
        const std::string held = R"([{"id":"b1","lines":{"not":"a list"}}])";
        // Documents must be in place before start(), which loads them.
        fixture.writeDocument("held.json", held);
        fixture.writeSettings("");
        AppRoot* root = fixture.start(1280, 720);
        HomeShell* shell = root->homeShell();
        QVERIFY(root->app().loadError().has_value());
        // The damaged data loads as none, so the setup shows; it warns before anything is written.
        SetupScreen* setup = shell->setupScreen();
        QVERIFY(setup != nullptr);
        QVERIFY(setup->banner()->isVisibleTo(setup));
        const QString message =
            QStringLiteral("Your saved data could not be read. Restore a backup in Settings.");
        QCOMPARE(setup->banner()->message(), message);

        setup->openButton()->click();
        // Waited for, since the setup may go only after the click has returned. From then on the
        // warning is the shell's own banner, which stays when the rail switches to another
        // section.
        QTRY_VERIFY(shell->setupScreen() == nullptr);
        QVERIFY(shell->banner()->isVisibleTo(shell));
        QCOMPARE(shell->banner()->message(), message);
        shell->rail()->button(5)->click();
        QVERIFY(shell->banner()->isVisibleTo(shell));
        // The unread documents were kept: the settings set aside before the setup wrote its own.
        QCOMPARE(readFile(fixture.documentFile("held.json")), held);
        bool setAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(fixture.dataFolder())) {
            // rfind() with position 0 can match only at the very start, so this is a prefix test.
            // The folder is searched because the rest of the name is not fixed here.
            if (entry.path().filename().string().rfind("settings.json.json.unreadable-", 0) == 0)
                setAside = true;
        }
        QVERIFY(setAside);
    }

    // The counterpart of the damaged held bills: here the load as a whole succeeds, so loadError()
    // is empty and the banner names the files instead. One file is cut off in the middle of its
    // JSON, the other parses but holds two records with the same id; both count as read in part.
    // The message names the products first although they were written second, so its order does
    // not come from the test.
    void documentsReadOnlyInPartAreNamedInTheBanner() {
        ShellFixture fixture;
        // Two students whose ids were damaged into the same number: one of them reaches memory.
        fixture.writeDocument("customers.json", R"([{"id":0,"name":"Ann"},{"id":0,"name":"Bob"}])");
        fixture.writeDocument("products.json", "[{");
        fixture.writeSettings("");
        AppRoot* root = fixture.start(1280, 720);
        HomeShell* shell = root->homeShell();
        QVERIFY(!root->app().loadError().has_value());
        QVERIFY(shell->banner()->isVisibleTo(shell));
        QCOMPARE(
            shell->banner()->message(),
            QStringLiteral("Some saved data could not be read completely: products.json, customers.json. A "
                           "copy of each file is kept in the data folder."));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the .moc file must be included after
// its definition, or its meta-object code would not be built.
TESSARO_UI_TEST(HomeShellTest);

}  // namespace tessaro::test

#include "home_shell_test.moc"
