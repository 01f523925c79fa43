/*
 * Exercises picking, reading and saving files with scripted answers in place of a real dialog, and
 * in one test opens the platform's dialog itself. A test queues paths in a temporary folder, calls
 * the code, which takes one path for each dialog, and then compares the folder's contents and the
 * recorded questions. Paths must be queued before the call that uses them, since an empty queue
 * counts as a cancelled dialog.
 */
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

#include "app/shell/ui/documents/document_files.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "app/shell/ui/theme.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// Converts through UTF-16, so a name outside the local 8-bit encoding reaches std::filesystem
// unchanged.
std::filesystem::path pathIn(const QTemporaryDir& dir, const QString& name) {
    return std::filesystem::path(dir.filePath(name).toStdU16String());
}

// A temporary folder, and file dialogs in use that answer with places in it (or cancel once the answers run
// out).
struct AnsweredDialogs {
    // The order of these members matters: `scope` refers to `dialogs`, so it has to be built after
    // it and destroyed before it.
    QTemporaryDir dir;
    AnsweringFileDialogs dialogs;
    ScopedFileDialogs scope{dialogs};

    // Queues the place without creating a file there; a test that needs one writes it itself.
    // Answers are used in the order they were given.
    std::filesystem::path answer(const QString& name) {
        const auto path = pathIn(dir, name);
        dialogs.answers.push_back(path);
        return path;
    }
};

// Every style sheet that reaches `widget`: its own, its parents' (a dialog's parent is the window it opens
// over) and the application's.
QString sheetsReaching(const QObject* widget) {
    QString sheets = qApp->styleSheet();
    for (const QObject* at = widget; at != nullptr; at = at->parent()) {
        // A parent can be a plain object without a sheet, and the check is what makes the cast
        // valid.
        if (at->isWidgetType()) sheets += static_cast<const QWidget*>(at)->styleSheet();
    }
    return sheets;
}

// A theme applied for the test's length, and none afterwards, as the other tests expect.
struct AppliedTheme {
    AppliedTheme() { applyTheme(*qApp, lightTheme()); }
    // A failed check returns from the test early, and this still runs then.
    ~AppliedTheme() {
        qApp->setProperty("tessaroTheme", QVariant());
        QApplication::setPalette(QPalette());
    }
};

}  // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    // A text handed on in pieces lands whole; a source that fails partway leaves the old file as it was and
    // no temporary file beside it.
    void writingInPiecesReplacesTheFileOnlyWhenComplete() {
        QTemporaryDir dir;
        const auto path = pathIn(dir, QStringLiteral("backup.json"));
        // The callback may call the sink as often as it likes; the pieces are joined in the order
        // of the calls.
        writeFileAtomically(path, [](const ByteSink& sink) {
            sink("{\"a\":");
            sink("1}");
        });
        QFile written(dir.filePath(QStringLiteral("backup.json")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("{\"a\":1}"));
        // Closed so that the same QFile can be opened again below, and because some platforms do
        // not let an open file be replaced.
        written.close();

        bool failed = false;
        try {
            // One piece has already been handed over when the source throws, so there is partial
            // output to discard. The source's own exception has to reach the caller.
            writeFileAtomically(path, [](const ByteSink& sink) {
                sink("{\"b\":");
                throw std::runtime_error("the source failed");
            });
        } catch (const std::runtime_error& e) {
            failed = std::string(e.what()) == "the source failed";
        }
        QVERIFY(failed);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("{\"a\":1}"));
        // Hidden files are listed too, as a leftover temporary file whose name starts with a dot
        // would otherwise go unnoticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("backup.json")});
    }

    void openReadsTheChosenFileWhole() {
        AnsweredDialogs answered;
        const auto path = answered.answer(QStringLiteral("items.csv"));
        writeBytes(path, "name,price\nPen,1.50\n");

        const auto picked = openPickedFile(nullptr, {QStringLiteral("CSV (*.csv)")});
        QVERIFY(picked.has_value());
        // The name comes without its folder but with its extension.
        QCOMPARE(picked->name, std::string("items.csv"));
        QCOMPARE(picked->bytes, std::string("name,price\nPen,1.50\n"));
        QCOMPARE(answered.dialogs.questions.at(0).filters, QStringList{QStringLiteral("CSV (*.csv)")});
    }

    void openCancelledGivesNothing() {
        AnsweredDialogs cancelled;
        QVERIFY(!openPickedFile(nullptr, {}).has_value());
    }

    // Whoever answers the dialog, a file over 15 MB is refused; one of exactly 15 MB is taken.
    void openRefusesAFileOverFifteenMegabytes() {
        AnsweredDialogs answered;
        const auto exact = answered.answer(QStringLiteral("exact.xlsx"));
        const auto over = answered.answer(QStringLiteral("over.xlsx"));
        // The second file is a single byte over the limit. resize() gives a file its length
        // without the test having to build 15 MB of content.
        for (const auto& [path, size] :
             {std::pair{exact, kPickedFileLimit}, std::pair{over, kPickedFileLimit + 1}}) {
            QFile file(QString::fromStdU16String(path.u16string()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(static_cast<qint64>(size)));
        }

        // Answers are taken in order, so this call opens the file of exactly the limit and the
        // next one the file above it.
        QCOMPARE(openPickedFile(nullptr, {})->bytes.size(), static_cast<std::size_t>(kPickedFileLimit));
        try {
            openPickedFile(nullptr, {});
            QFAIL("a file over 15 MB was read");
        } catch (const FileTooLarge& e) {
            QCOMPARE(std::string(e.what()), std::string("The file is larger than 15 MB."));
        }
    }

    void savedBytesReplaceTheChosenFile() {
        AnsweredDialogs answered;
        const auto path = answered.answer(QStringLiteral("report.pdf"));
        // Longer than the new content, so writing over it in place without cutting it would leave
        // old bytes at the end.
        writeBytes(path, "an older and longer file");

        QVERIFY(savePdfFile(nullptr, QStringLiteral("report.pdf"), "%PDF-1.4 new"));
        QCOMPARE(readAll(path), QByteArray("%PDF-1.4 new"));
        QCOMPARE(QDir(answered.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
    }

    void cancelledSaveWritesNothing() {
        AnsweredDialogs cancelled;
        QVERIFY(!savePdfFile(nullptr, QStringLiteral("report.pdf"), "%PDF"));
        QVERIFY(!saveTextFile(nullptr, QStringLiteral("products.csv"), "a,b\n"));
        // The suggested name is no fallback: without a chosen place nothing is written.
        QVERIFY(QDir(cancelled.dir.path()).isEmpty());
    }

    // A place that cannot be written is an error naming the file, and leaves no file behind.
    void failedWriteIsReported() {
        AnsweredDialogs answered;
        // The folder in this path is not created, so the write has to fail. That is reported by an
        // exception, because a false result already stands for a cancelled dialog.
        const auto path = answered.answer(QStringLiteral("missing-folder/report.pdf"));

        try {
            savePdfFile(nullptr, QStringLiteral("report.pdf"), "%PDF");
            QFAIL("the failed write was not reported");
        } catch (const std::runtime_error& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("report.pdf")));
        }
        QVERIFY(!std::filesystem::exists(path));
    }

    // `text` selects saveTextFile or savePdfFile. The filter is built from the name's extension,
    // so csv gives CSV (*.csv) whichever folder or date the name mentions.
    void suggestedNamesAreSafeAndFiltersFollowTheExtension_data() {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<bool>("text");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("filter");
        QTest::newRow("pdf") << QStringLiteral("S-000012.pdf") << false << QStringLiteral("S-000012.pdf")
                             << QStringLiteral("PDF (*.pdf)");
        // Slash, colon and question mark each turn into one underscore, while spaces stay as they
        // are.
        QTest::newRow("names with slashes")
            << QStringLiteral("Ali/Khan: Term 1?.pdf") << false << QStringLiteral("Ali_Khan_ Term 1_.pdf")
            << QStringLiteral("PDF (*.pdf)");
        // Windows reserves con as a device name even with an extension after it, so an underscore
        // goes in front.
        QTest::newRow("device name") << QStringLiteral("con.pdf") << false << QStringLiteral("_con.pdf")
                                     << QStringLiteral("PDF (*.pdf)");
        QTest::newRow("csv") << QStringLiteral("sales-2024-05-01.csv") << true
                             << QStringLiteral("sales-2024-05-01.csv") << QStringLiteral("CSV (*.csv)");
        // Without an extension there is nothing to filter by, so every file is offered.
        QTest::newRow("no extension")
            << QStringLiteral("notes") << true << QStringLiteral("notes") << QStringLiteral("* (*)");
    }

    void suggestedNamesAreSafeAndFiltersFollowTheExtension() {
        QFETCH(QString, suggested);
        QFETCH(bool, text);
        QFETCH(QString, offered);
        QFETCH(QString, filter);
        // No answer is needed, because the question is recorded before the queue is looked at.
        // Each row ends as a cancelled save.
        AnsweredDialogs cancelled;
        if (text) {
            saveTextFile(nullptr, suggested, "x");
        } else {
            savePdfFile(nullptr, suggested, "x");
        }
        QCOMPARE(cancelled.dialogs.questions.at(0).suggestedName, offered);
        QCOMPARE(cancelled.dialogs.questions.at(0).filters, QStringList{filter});
    }

    // The text goes out as the very UTF-8 bytes given, a byte-order mark included.
    void textIsWrittenAsGiven() {
        AnsweredDialogs answered;
        const auto path = answered.answer(QStringLiteral("products.csv"));
        // The \r\n line ends matter as much as the letters: a file opened in text mode could have
        // its line ends rewritten on some platforms.
        const std::string text = "\xEF\xBB\xBFname,price\r\nCaf\xC3\xA9 \xD9\x82\xD9\x84\xD9\x85,2.00\r\n";

        QVERIFY(saveTextFile(nullptr, QStringLiteral("products.csv"), text));
        QCOMPARE(readAll(path), QByteArray::fromStdString(text));
    }

    // A text handed over in pieces is written as the pieces joined; a source that fails half-way leaves the
    // file that was there as it was, and no temporary file beside it.
    void aTextInPiecesIsWrittenWholeOrNotAtAll() {
        AnsweredDialogs answered;
        const auto path = answered.answer(QStringLiteral("sales.csv"));
        writeBytes(path, "old,file\n");
        // At 70000 bytes a piece is larger than a 64 KB buffer, so a writer with a buffer of that
        // size or less has already passed some of it on when the source throws.
        const std::string piece(70000, 'x');
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, saveTextFile(nullptr, QStringLiteral("sales.csv"), [&](const ByteSink& sink) {
                sink(piece);
                throw std::runtime_error("the source failed");
            }));
        QCOMPARE(readAll(path), QByteArray("old,file\n"));
        QCOMPARE(QDir(answered.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sales.csv")});

        // The failed save used up the first answer. Without a new one this save would count as
        // cancelled.
        answered.answer(QStringLiteral("sales.csv"));
        QVERIFY(saveTextFile(nullptr, QStringLiteral("sales.csv"), [&](const ByteSink& sink) {
            sink("a,");
            sink(piece);
            // An empty piece adds nothing and must not be taken for the end of the text, as the
            // line break still follows.
            sink(std::string_view());
            sink("\n");
        }));
        QCOMPARE(readAll(path), QByteArray::fromStdString("a," + piece + "\n"));
    }

    // The program's sheet (tall padded buttons, its field heights) cuts the texts of the platform's file
    // dialog: the dialog opens over the program's window without it, while the program's own dialogs keep it
    // through a switch of theme.
    void platformFileDialogTakesNothingOfTheProgramsSheet() {
        // Declared first and so destroyed last, after the window and the dialog that are styled by
        // it.
        AppliedTheme theme;
        const auto window = makeWindow(1000, 700);
        QDialog programDialog(window.get());
        auto* programButton = new QPushButton(QStringLiteral("Properties"), &programDialog);
        (new QVBoxLayout(&programDialog))->addWidget(programButton);
        programDialog.show();
        // Sets the starting point: the program's sheet does reach this button and makes it at
        // least 46 high. Without that, finding no sheet in the file dialog would prove nothing.
        QVERIFY(sheetsReaching(programButton).contains(QStringLiteral("#0681ae")));
        QVERIFY(programButton->sizeHint().height() >= 46);

        // Stays as it is when inspect never runs, so a dialog that did not open fails the
        // comparison with an empty string.
        QString dialogSheets = QStringLiteral("not opened");
        int tallestButton = 0;
        QWindow* placedOver = nullptr;
        // Runs while the choosing call waits on its dialog, and rejects it at the end so that the
        // call returns without a path.
        const auto inspect = [&](QFileDialog* dialog) {
            dialogSheets.clear();
            // The result is empty only if no sheet is set on a child, on anything above it or on
            // the application, so the program's sheet may not sit on the application while the
            // dialog is open.
            for (QWidget* child : dialog->findChildren<QWidget*>()) dialogSheets += sheetsReaching(child);
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                tallestButton = std::max(tallestButton, button->sizeHint().height());
            // A transient parent keeps one window above another without a widget parent, which
            // would pass its sheet down. The handle is null until the native window exists.
            placedOver =
                dialog->windowHandle() != nullptr ? dialog->windowHandle()->transientParent() : nullptr;
            dialog->reject();
        };
        const auto fileDialog = [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal); };
        // Set up beforehand, because chooseFileToOpen does not return until its dialog is closed.
        whenModal<QFileDialog>(fileDialog, inspect);
        SystemFileDialogs system;
        QVERIFY(!system.chooseFileToOpen(programButton, {QStringLiteral("CSV (*.csv)")}).has_value());
        QCOMPARE(dialogSheets, QString());
        // More than zero shows that there were buttons to measure; less than 46 shows that they
        // did not take the program's height.
        QVERIFY(tallestButton > 0 && tallestButton < 46);
        // The file dialog belongs over the window that holds the button, here programDialog, and
        // not over the main window behind it.
        QCOMPARE(placedOver, programDialog.windowHandle());

        // Switched after a file dialog has come and gone: the open program dialog must take on the
        // new colour and lose the old one.
        applyTheme(*qApp, darkTheme());
        QVERIFY(sheetsReaching(programButton).contains(QStringLiteral("#099fd5")));
        QVERIFY(!sheetsReaching(programButton).contains(QStringLiteral("#0681ae")));
        // Put back, because the empty string left by the first dialog would let the second check
        // pass without a dialog.
        dialogSheets = QStringLiteral("not opened");
        whenModal<QFileDialog>(fileDialog, inspect);
        QVERIFY(!system.chooseFileToSave(programButton, QStringLiteral("a.pdf"), {}).has_value());
        QCOMPARE(dialogSheets, QString());
    }
};

namespace {
TESSARO_UI_TEST(FileDialogsTest);
}

}  // namespace tessaro::test

#include "file_dialogs_test.moc"
