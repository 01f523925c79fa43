// The Settings section over a real app state and data folder: each row's dialog, and backup and restore
// through the file-dialog seam.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "app/data/backup_files.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/settings/settings_dialogs.h"
#include "app/shell/ui/settings/settings_screen.h"
#include "app/shell/ui/settings/settings_tile.h"
#include "app/shell/ui/settings_pickers.h"
#include "app/shell/ui/snack_bar.h"
#include "app/state/settings_operations.h"
#include "app/state/store_access.h"
#include "tests/data/temp_folder.h"
#include "tests/school/ui/school_ui_fixture.h"
#include "tests/shell/ui/bidi_line.h"
#include "tests/shell/ui/settings/scripted_file_dialogs.h"

namespace tessaro::test {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

namespace {

// Drives the Settings rows the way a user does and checks what the screen shows, what the app
// state holds and what reaches the disk. A test first queues the answer to a dialog and then makes
// the click or call that opens it; by the time that returns the dialog has been answered, so
// results can be read on the next line. Backup and restore are the exception: they go on after the
// click, and the tests wait for the loading flag to clear. The helpers find fields and buttons by
// type and visible text, so changed wording in the dialogs reaches them too.
struct SettingsWindow {
    SettingsWindow() : app(folder.path(), [] { return LocalTime{2025, 3, 7, 9, 30, 0, 0}; }) {
        app.loadAppData({"en"}, &readCatalogueResource);
        window.resize(900, 760);
        screen = new SettingsScreen(app, &window);
        screen->resize(900, 760);
        window.show();
    }
    // Read afresh from disk on each call, so a check sees what was really written and not what the
    // app holds in memory.
    std::string settingsFile() const { return readBytes(folder.path() / "tessaro" / "settings.json.json"); }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. The folder must exist before the app takes its path, and the window with its screen
    // must go before the app the screen was given.
    TempFolder folder;
    AppState app;
    QWidget window;
    SettingsScreen* screen = nullptr;
};

// Types `text` into the edit dialog's field and presses "Save".
void answerEdit(const QString& text, bool closeAfter = false) {
    // Captured by value: the callback runs after answerEdit has returned, when a reference to the
    // caller's temporary string would no longer be valid.
    whenShown<FormDialog>([text, closeAfter](FormDialog* form) {
        // A form may hold a one-line field or a multi-line box, and whichever is there gets the
        // text, so one helper serves the school name and the address alike.
        if (auto* field = form->findChild<OutlinedField*>()) field->setText(text);
        if (auto* box = form->findChild<QPlainTextEdit*>()) box->setPlainText(text);
        clickFormButton(form, QStringLiteral("Save"));
        // For a save that can leave the dialog open, as when the settings cannot be written.
        // Closing it lets the click that opened it come to its end.
        if (closeAfter) closeForm(form);
    });
}

// Queues a click on the chip or radio button whose text is exactly `label`. That click is the
// whole answer; no "Save" follows. If nothing matches, the form is closed so that the test goes on
// and fails in its own checks instead of waiting at an open dialog.
void answerChoice(const QString& label) {
    whenShown<FormDialog>([label](FormDialog* form) {
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            // The type check is needed because the search by QAbstractButton also returns the
            // form's ordinary push buttons.
            if (button->text() == label &&
                (qobject_cast<Chip*>(button) || qobject_cast<QRadioButton*>(button))) {
                button->click();
                return;
            }
        }
        closeForm(form);
    });
}

}  // namespace

class SettingsScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { useAppTheme(); }

    void everyRowChangesItsValueAndTheStoredSettings() {
        // `row` is the tile's title, `answer` queues the reply to its dialog, `subtitle` is what
        // the tile then shows without direction isolates, and `stored` is a piece of the JSON
        // expected in the settings file.
        struct Case {
            const char* row;
            std::function<void()> answer;
            QString subtitle;
            const char* stored;
        };
        // The cases run in this order on one app, so the second school name replaces the first. A
        // name of two spaces ends as "My School", and "7.5%" is taken with its sign but stored as
        // the number 7.5. The currency label carries its isolate characters because answerChoice
        // compares the whole text.
        const std::vector<Case> cases{
            {"School name", [] { answerEdit(QStringLiteral("  ")); }, QStringLiteral("My School"),
             R"("storeName":"My School")"},
            {"School name", [] { answerEdit(QStringLiteral("Hill View")); }, QStringLiteral("Hill View"),
             R"("storeName":"Hill View")"},
            {"Address", [] { answerEdit(QStringLiteral("12 Hill Road\nNorth Town")); },
             QStringLiteral("12 Hill Road, North Town"), R"("address":"12 Hill Road\nNorth Town")"},
            {"Phone", [] { answerEdit(QStringLiteral("555 1234")); }, QStringLiteral("555 1234"),
             R"("phone":"555 1234")"},
            {"Tax or business number", [] { answerEdit(QStringLiteral("TX-9")); }, QStringLiteral("TX-9"),
             R"("taxId":"TX-9")"},
            {"Accounts clerk", [] { answerEdit(QStringLiteral("Omar")); }, QStringLiteral("Omar"),
             R"("cashierName":"Omar")"},
            {"Fees due by", [] { answerChoice(QStringLiteral("5")); }, QStringLiteral("Day 5 of each month"),
             R"("dueDay":5)"},
            {"Pass mark", [] { answerChoice(QStringLiteral("45%")); }, QStringLiteral("45%"),
             R"("passMark":45)"},
            {"Prices", [] { answerChoice(QStringLiteral("Shelf prices include tax")); },
             QStringLiteral("Shelf prices include tax"), R"("taxMode":"inclusive")"},
            {"Store tax rate", [] { answerEdit(QStringLiteral("7.5%")); }, QStringLiteral("7.5%"),
             R"("defaultTaxRate":7.5)"},
            {"Low stock alert", [] { answerEdit(QStringLiteral("0")); }, QStringLiteral("At 0 or fewer"),
             R"("lowStockDefault":0)"},
            {"Paper width", [] { answerChoice(QStringLiteral("58 mm roll")); }, QStringLiteral("58 mm roll"),
             R"("receiptWidthMm":58)"},
            {"Message at the bottom", [] { answerEdit(QString()); }, QStringLiteral("None"),
             R"("receiptFooter":"")"},
            {"Currency", [] { answerChoice(QStringLiteral("\u2066EUR €\u2069")); },
             QStringLiteral("EUR (€1,234.56)"), R"("code":"EUR")"},
        };
        SettingsWindow w;
        // Read before the first case, so the later subtitles are known to come from the answers
        // and not from the starting values.
        QCOMPARE(w.screen->tile(QStringLiteral("Address"))->subtitle(), QStringLiteral("Not set"));
        QCOMPARE(withoutIsolates(w.screen->tile(QStringLiteral("Currency"))->subtitle()),
                 QStringLiteral("USD ($1,234.56)"));
        for (const Case& c : cases) {
            SettingsTile* tile = w.screen->tile(QString::fromLatin1(c.row));
            QVERIFY2(tile != nullptr, c.row);
            c.answer();
            tile->click();
            QCOMPARE(withoutIsolates(tile->subtitle()), c.subtitle);
            // Looks for one field's text, so neither the order of the fields nor the values left
            // by earlier cases matter. The match is exact, down to there being no space after the
            // colon.
            QVERIFY2(w.settingsFile().find(c.stored) != std::string::npos, c.stored);
        }
    }

    void multiLineSettingsShowTheirLinesAndSaveWithCtrlEnter_data() {
        QTest::addColumn<int>("lines");
        // Both rows get the same three lines of text. Here only two fit into view, yet all three
        // must come back saved.
        QTest::newRow("receipt message") << 2;
        QTest::newRow("address") << 3;
    }
    void multiLineSettingsShowTheirLinesAndSaveWithCtrlEnter() {
        QFETCH(int, lines);
        auto window = makeWindow(900, 760);
        int shownLines = 0;
        whenShown<FormDialog>([&](FormDialog* form) {
            auto* box = form->findChild<QPlainTextEdit*>();
            box->setPlainText(QStringLiteral("One\nTwo\nThree"));
            // The room for text is the visible height less the document's margin above and below.
            // The division below drops a part line: with 50 pixels free and a spacing of 20 it
            // gives 2, so a box may be slightly taller than its lines but not shorter.
            const int inside = box->viewport()->height() - 2 * int(box->document()->documentMargin());
            shownLines = inside / box->fontMetrics().lineSpacing();
            // Nothing else here saves or closes the form, so the text returned below proves that
            // the shortcut did it. A plain Enter in this box would only add a line.
            QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        });
        const auto saved = editTextSetting(window.get(), QStringLiteral("Address"), QString(), {},
                                           TextSettingOptions{false, lines});
        QCOMPARE(shownLines, lines);
        QCOMPARE(saved, std::optional(QStringLiteral("One\nTwo\nThree")));
    }

    void anotherCurrencyTakesACodeOfAtMostFiveLetters() {
        auto window = makeWindow(900, 760);
        QString code;
        whenShown<FormDialog>([&](FormDialog* form) {
            auto* field = form->findChildren<OutlinedField*>().front();
            // Sent as key presses so that the field's own handling of typing applies: seven small
            // letters go in, and the first five come out as capitals.
            QTest::keyClicks(field->lineEdit(), QStringLiteral("abcdefg"));
            code = field->text();
            closeForm(form);
        });
        pickCurrency(window.get(), Currency{});
        QCOMPARE(code, QStringLiteral("ABCDE"));
    }

    void theDeviceLanguageNoteKeepsToTheStartOfItsRowRightToLeft_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("side");
        // The expected side is a fixed one: a row starts at the left in this direction and at the
        // right in the other. The check also expects AlignAbsolute, because without it Qt swaps
        // left and right in a right-to-left widget.
        QTest::newRow("left to right") << int(Qt::LeftToRight) << int(Qt::AlignLeft);
        QTest::newRow("right to left") << int(Qt::RightToLeft) << int(Qt::AlignRight);
    }
    void theDeviceLanguageNoteKeepsToTheStartOfItsRowRightToLeft() {
        QFETCH(int, direction);
        QFETCH(int, side);
        auto window = makeWindow(900, 760);
        window->setLayoutDirection(Qt::LayoutDirection(direction));
        Qt::Alignment alignment;
        whenShown<FormDialog>([&](FormDialog* form) {
            // Copied out while the form is open; the comparison runs after it has closed.
            alignment = form->findChild<QLabel*>(QStringLiteral("languageNote"))->alignment();
            closeForm(form);
        });
        pickLanguage(window.get(), "en");
        // The English name of the device's language sits under the radio's text, whichever way it reads.
        QCOMPARE(int(alignment & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute)),
                 side | int(Qt::AlignAbsolute));
    }

    void otherDecimalsAreQuestionedOnlyWhenThereArePrices() {
        SettingsWindow w;
        Product notebook("Notebook", 150);
        // One priced product is enough for the question to be asked. Prices are whole numbers of
        // the smallest unit, so the stored 150 reads as 1.50 in dollars but as 150 in yen, which
        // has no decimals.
        mutableData(w.app).products.put(notebook.id, notebook);
        SettingsTile* currency = w.screen->tile(QStringLiteral("Currency"));

        // Declined: the currency stays.
        whenShown<ConfirmDialog>([](ConfirmDialog* question) { question->cancelButton()->click(); });
        // Queued after the question's answer although this dialog opens first. Each callback waits
        // for its own type of dialog, so the order of queueing is not the order of answering.
        answerChoice(QStringLiteral("\u2066JPY ¥\u2069"));
        currency->click();
        QCOMPARE(w.app.data().settings.currency.code, std::string("USD"));

        whenShown<ConfirmDialog>([](ConfirmDialog* question) { question->confirmButton()->click(); });
        answerChoice(QStringLiteral("\u2066JPY ¥\u2069"));
        currency->click();
        QCOMPARE(w.app.data().settings.currency.code, std::string("JPY"));
        QCOMPARE(withoutIsolates(currency->subtitle()), QStringLiteral("JPY (¥123,456)"));
        QCOMPARE(w.app.data().products.find(notebook.id)->price, std::int64_t{150});  // not converted
    }

    void theLanguageRowFollowsTheChoice() {
        SettingsWindow w;
        // The same tile is read before and after the choice, so its title and subtitle have to
        // change in place.
        SettingsTile* language = w.screen->tile(QStringLiteral("Language"));
        QCOMPARE(language->subtitle(), QStringLiteral("English · same as this device"));
        answerChoice(QStringLiteral("Français"));
        language->click();
        QCOMPARE(w.app.data().settings.language, std::string("fr"));
        QCOMPARE(language->subtitle(), QStringLiteral("Français"));
        QCOMPARE(language->title(), QStringLiteral("Langue"));
        QVERIFY(w.settingsFile().find(R"("language":"fr")") != std::string::npos);
        // The loaded language outlives this window, and later tests look for English words such as
        // "Save".
        l10n::loadLanguage("en", nullptr);
    }

    // Every row's words come from the catalogue, the values a row derives from the settings included.
    void everyRowReadsInTheChosenLanguage() {
        SettingsWindow w;
        answerChoice(QStringLiteral("Français"));
        w.screen->tile(QStringLiteral("Language"))->click();
        // Rows are still asked for by their English titles while French is shown. Only the
        // language was changed, so the first two subtitles come from the starting settings: no
        // address, and tax added at the till.
        const std::pair<const char*, const char*> rows[] = {
            {"Address", "Non défini"},
            {"Prices", "La taxe est ajoutée en caisse"},
            {"Everything stays on this device",
             "Ni compte ni cloud. Faites une sauvegarde régulièrement et conservez-la en lieu sûr."},
            {"Back up", "Enregistrer élèves, frais, présences, résultats et réglages dans un seul fichier"},
            {"Restore", "Remplacer tout ce qui est ici par un fichier de sauvegarde"},
            {"Add examples", "Des classes, élèves, enseignants et frais d’exemple pour essayer"},
        };
        for (const auto& [title, subtitle] : rows) {
            QCOMPARE(w.screen->tile(QString::fromUtf8(title))->subtitle(), QString::fromUtf8(subtitle));
        }
        l10n::loadLanguage("en", nullptr);
    }

    void examplesAreAddedWithAMessage() {
        SettingsWindow w;
        // This row only informs, so it must not offer itself for a click as the rows around it do.
        QVERIFY(!w.screen->tile(QStringLiteral("Everything stays on this device"))->hasAction());
        w.screen->tile(QStringLiteral("Add examples"))->click();
        QCOMPARE(w.app.data().classes.size(), std::size_t{3});
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("Example products added."));
    }

    void aRefusedNumberKeepsTheDialogOpenWithItsMessage() {
        SettingsWindow w;
        // One value above the range, one below it and one that is no number; all three must be
        // refused with the same message.
        for (const QString& typed : {QStringLiteral("101"), QStringLiteral("-1"), QStringLiteral("abc")}) {
            bool stayedOpen = false;
            QString message;
            whenShown<FormDialog>([&](FormDialog* form) {
                form->findChild<OutlinedField*>()->setText(typed);
                clickFormButton(form, QStringLiteral("Save"));
                // Visibility and message are read before closeForm, because afterwards the form is
                // gone whatever the save did.
                stayedOpen = form->isVisible();
                if (SnackBar* snack = SnackBar::current()) message = snack->text();
                closeForm(form);
            });
            w.screen->tile(QStringLiteral("Store tax rate"))->click();
            QVERIFY(stayedOpen);
            QCOMPARE(message, QStringLiteral("Enter a percentage from 0 to 100."));
            // Zero is the rate the app started with, so a refused entry has left nothing behind.
            QCOMPARE(w.app.data().settings.defaultTaxRate, 0.0);
        }
        // The stock level has its own lower limit: -1 is refused here, while 0 is accepted in the
        // test of all rows. The starting level of 5 must remain.
        bool stayedOpen = false;
        whenShown<FormDialog>([&](FormDialog* form) {
            form->findChild<OutlinedField*>()->setText(QStringLiteral("-1"));
            clickFormButton(form, QStringLiteral("Save"));
            stayedOpen = form->isVisible();
            closeForm(form);
        });
        w.screen->tile(QStringLiteral("Low stock alert"))->click();
        QVERIFY(stayedOpen);
        QCOMPARE(w.app.data().settings.lowStockDefault, 5.0);
    }

    void aFailedSettingsWriteIsShownAndOwed() {
        SettingsWindow w;
        const auto doc = w.folder.path() / "tessaro" / "settings.json.json";
        std::filesystem::remove(doc);
        // A folder now stands where the settings file belongs, so the write cannot put a file
        // there. The inner folder keeps it from being cleared away as an empty one.
        std::filesystem::create_directories(doc / "blocker");
        answerEdit(QStringLiteral("555"), true);
        w.screen->tile(QStringLiteral("Phone"))->click();
        // The new value stays in memory and on the screen although it did not reach the disk, and
        // the app remembers that the write is still owed.
        QCOMPARE(withoutIsolates(w.screen->tile(QStringLiteral("Phone"))->subtitle()), QStringLiteral("555"));
        QVERIFY(w.app.hasOwedWrites());
        QVERIFY(SnackBar::current() != nullptr && SnackBar::current()->isError());
    }

    void aBackupIsSavedAndRestoredWithTheOldFolderKeptAside() {
        SettingsWindow w;
        ScriptedFileDialogs dialogs;
        ScopedFileDialogs scoped(dialogs);
        updateSettings(w.app, [](Settings& s) { s.storeName = "Hill View"; });

        // Cancelled: nothing is written and nothing shown.
        w.screen->tile(QStringLiteral("Back up"))->click();
        // The macro keeps handling events while it waits, which lets the finished work report back
        // to the interface. A single check straight after the click could come too early.
        QTRY_VERIFY(!w.app.loading());  // the action runs off the interface thread
        // The save path is still unset, which is how the scripted dialogs cancel. They note the
        // suggested name all the same, and its date is that of the window's fixed clock, 7 March
        // 2025.
        QCOMPARE(dialogs.suggested, QStringLiteral("tessaro-backup-2025-03-07.json"));

        // Kept apart from the app's own folder, so the count of set-aside folders at the end sees
        // only what the restore left there.
        TempFolder out;
        dialogs.savePath = out.path() / "backup.json";
        w.screen->tile(QStringLiteral("Back up"))->click();
        QTRY_VERIFY(!w.app.loading());  // the action runs off the interface thread
        QVERIFY(std::filesystem::exists(*dialogs.savePath));
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("Backup saved."));

        // Makes the stored name differ from the backup, so that a refused restore and a successful
        // one can be told apart.
        updateSettings(w.app, [](Settings& s) { s.storeName = "Changed"; });
        QCOMPARE(withoutIsolates(w.screen->tile(QStringLiteral("School name"))->subtitle()),
                 QStringLiteral("Changed"));

        // A file that is not a backup is refused and changes nothing.
        writeBytes(out.path() / "other.json", R"({"a":1})");
        dialogs.openPath = out.path() / "other.json";
        whenShown<ConfirmDialog>([](ConfirmDialog* question) { question->confirmButton()->click(); });
        w.screen->tile(QStringLiteral("Restore"))->click();
        QTRY_VERIFY(!w.app.loading());  // the action runs off the interface thread
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("This file is not a Tessaro backup."));
        QCOMPARE(w.app.data().settings.storeName, std::string("Changed"));

        dialogs.openPath = dialogs.savePath;
        whenShown<ConfirmDialog>([](ConfirmDialog* dialog) { dialog->confirmButton()->click(); });
        w.screen->tile(QStringLiteral("Restore"))->click();
        QTRY_VERIFY(!w.app.loading());  // the action runs off the interface thread
        QCOMPARE(w.app.data().settings.storeName, std::string("Hill View"));
        QCOMPARE(withoutIsolates(w.screen->tile(QStringLiteral("School name"))->subtitle()),
                 QStringLiteral("Hill View"));
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("Backup restored."));
        int keptAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(w.folder.path())) {
            if (entry.path().filename().string().starts_with("tessaro-before-restore-")) ++keptAside;
        }
        // Exactly one: the successful restore set the old folder aside, and the refused file must
        // not have done so, or there would be two.
        QCOMPARE(keptAside, 1);
    }

    // Each failure shows its own error message; none shows the success message, and the data stays.
    void failedBackupsAndRestoresReachTheUser() {
        SettingsWindow w;
        ScriptedFileDialogs dialogs;
        ScopedFileDialogs scoped(dialogs);
        TempFolder out;
        updateSettings(w.app, [](Settings& s) { s.storeName = "Hill View"; });
        // A failed check in here returns from the lambda only. It is recorded as a failure, but
        // the test continues with its next step.
        const auto expectError = [](const QString& startOfMessage) {
            QVERIFY(SnackBar::current() != nullptr);
            QVERIFY(SnackBar::current()->isError());
            QVERIFY2(SnackBar::current()->text().startsWith(startOfMessage),
                     qPrintable(SnackBar::current()->text()));
        };

        // The chosen file cannot be written: its folder does not exist.
        dialogs.savePath = out.path() / "missing" / "backup.json";
        w.screen->tile(QStringLiteral("Back up"))->click();
        QTRY_VERIFY(!w.app.loading());  // the action runs off the interface thread
        expectError(QString());
        QVERIFY(!std::filesystem::exists(*dialogs.savePath));

        // Bytes that are not UTF-8 are refused before anything is written.
        writeBytes(out.path() / "not-utf8.json", "{\"format\":\"\xff\"}");
        // The byte ff occurs nowhere in valid UTF-8, so the text is refused whatever the rest of
        // it says.
        dialogs.openPath = out.path() / "not-utf8.json";
        whenShown<ConfirmDialog>([](ConfirmDialog* question) { question->confirmButton()->click(); });
        w.screen->tile(QStringLiteral("Restore"))->click();
        QTRY_VERIFY(!w.app.loading());  // the action runs off the interface thread
        expectError(QStringLiteral("Something went wrong: "));
        QCOMPARE(w.app.data().settings.storeName, std::string("Hill View"));

        // A stored document that cannot be read makes no backup at all.
        writeBytes(w.folder.path() / "tessaro" / "moves-2025-03.json.json", "[1,");
        // This path can be written, unlike the first one, so the failure has to come from the
        // unfinished array in the stored document. The message names that document without the
        // second .json its file carries on disk.
        dialogs.savePath = out.path() / "backup.json";
        w.screen->tile(QStringLiteral("Back up"))->click();
        QTRY_VERIFY(!w.app.loading());  // the action runs off the interface thread
        expectError(QStringLiteral("The saved document moves-2025-03.json could not be read"));
        QVERIFY(!std::filesystem::exists(*dialogs.savePath));
    }

    void aBackupFileBeyondOneGigabyteIsRefusedUnread() {
        SettingsWindow w;
        ScriptedFileDialogs dialogs;
        ScopedFileDialogs scoped(dialogs);
        TempFolder out;
        const auto big = out.path() / "big.json";
        writeBytes(big, "{}");
        // Grows the two-byte file to one byte past the limit, the smallest size that must be
        // refused, without the test having to write a gigabyte itself.
        std::filesystem::resize_file(big, kMaxBackupBytes + 1);
        dialogs.openPath = big;
        // No answer is queued and no wait follows, since the refusal has to come within the click,
        // before the restore question is asked.
        w.screen->tile(QStringLiteral("Restore"))->click();
        QVERIFY(SnackBar::current() != nullptr);
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("The file is larger than 1 GB."));
        QVERIFY(SnackBar::current()->isError());
    }
};

TESSARO_UI_TEST(SettingsScreenTest);

}  // namespace tessaro::test

#include "settings_screen_test.moc"
