/*
 * Opens the document preview over a throwaway window and checks the snack, the saved file or the
 * print job that comes of pressing its buttons. Each test goes through pressInPreview, which
 * starts a timer and then enters showDocumentPreview; the timer's handler presses a button, notes
 * what it sees in a PreviewRun and rejects the dialog so that the call can return. File dialogs
 * and the print service are recording doubles, which a test sets up before the preview opens and
 * reads after it has closed.
 */
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/shell/ui/documents/document_preview.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/snack_bar.h"
#include "tests/shell/poppler_tools.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

namespace {

// Compares the whole text, so a caption that differs in one character gives null. If two buttons
// share a caption, the first child found wins.
QPushButton* buttonOf(QWidget* modal, const QString& text) {
    for (QPushButton* button : modal->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// An empty string means no snack or a snack without text, so comparing with QString() checks that
// nothing was said.
QString shownSnack() {
    return SnackBar::current() != nullptr ? SnackBar::current()->text() : QString();
}

// What happened while the preview was open.
struct PreviewRun {
    // Read as soon as click() returns, so a snack raised later than that is missed.
    QString snack;
    // Stays false when the button is not found, so a wrong caption also fails the tests that
    // expect the preview to stay.
    bool stillOpen = false;
    bool isPage = false;
    int cardWidth = 0;
};

}  // namespace

class DocumentPreviewTest : public QObject {
    Q_OBJECT

    Settings settings_ = sampleSettings();
    // The builder reads settings_ when it is called. The first string names the saved file and the
    // print job, with .pdf added, and the second becomes the title inside the PDF.
    PrintableDocument document_{
        [this] {
            return sampleDocument(settings_, QStringLiteral("Report card"), QStringLiteral("Term 1"),
                                  {QStringLiteral("English   78   B"), QStringLiteral("Science   91   A")});
        },
        QStringLiteral("Amina Yusuf Term 1"), QStringLiteral("Report card"), a4PageFormat(), 600};

    // Opens the preview over a window `windowWidth` wide, presses `buttonText` (if any), notes what shows,
    // and closes the preview.
    PreviewRun pressInPreview(const QString& buttonText, RecordingMessenger& messenger,
                              int windowWidth = 1200) {
        // A snack left by an earlier run would be taken for this one's. Deleting null does
        // nothing.
        delete SnackBar::current();
        QWidget window;
        window.resize(windowWidth, 900);
        window.show();
        PreviewRun run;
        bool pressed = false;
        // showDocumentPreview does not return until the preview closes, so the press has to come
        // from the event loop running inside it. The lambda may hold references because the locals
        // outlive that call.
        auto* timer = new QTimer(&window);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, [&] {
            auto* modal = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
            // The first ticks can come before the dialog is up; the timer then simply tries again
            // 5 ms later.
            if (modal == nullptr || !modal->isVisible()) return;
            // Stopped before the click, because a click that runs an event loop of its own would
            // let the next tick enter this handler again.
            timer->stop();
            run.isPage = modal->isPage();
            run.cardWidth = modal->card() != nullptr ? modal->card()->width() : 0;
            QPushButton* button = buttonOf(modal, buttonText);
            if (buttonText.isEmpty()) {
                pressed = true;
            } else if (button != nullptr) {
                button->click();
                pressed = true;
                run.snack = shownSnack();
                run.stillOpen = modal->isVisible();
            }
            // Reached even when the button is missing, so a wrong caption ends in a warning and a
            // failed check and not in a test that hangs.
            modal->reject();
        });
        timer->start();
        showDocumentPreview(&window, settings_, messenger, document_);
        if (!pressed) qWarning("the preview had no button %s", qPrintable(buttonText));
        return run;
    }

  private slots:
    // Follows one save from end to end: the queued path is what the file dialog answers, and the
    // file found there is read back and parsed. The author in the PDF is the store name from the
    // settings.
    void savePdfWritesTheChosenFileAndSaysSaved() {
        QTemporaryDir dir;
        const std::filesystem::path path(dir.filePath(QStringLiteral("card.pdf")).toStdU16String());
        AnsweringFileDialogs dialogs;
        dialogs.answers.push_back(path);
        ScopedFileDialogs scope(dialogs);
        RecordingMessenger messenger;

        const PreviewRun run = pressInPreview(QStringLiteral("Save PDF"), messenger);
        QCOMPARE(run.snack, QStringLiteral("Saved."));
        QVERIFY(run.stillOpen);
        QCOMPARE(dialogs.questions.size(), std::size_t{1});
        QCOMPARE(dialogs.questions.front().suggestedName, QStringLiteral("Amina Yusuf Term 1.pdf"));
        const QByteArray written = readAll(path);
        const PdfInfoReport info = pdfInfo({written.constData(), static_cast<std::size_t>(written.size())});
        QCOMPARE(info.field("Title").value_or(""), std::string("Report card"));
        QCOMPARE(info.field("Author").value_or(""), std::string("Hillside Primary School"));
        // A4 is 210 mm wide: 210 / 25.4 × 72 = 595.28 points.
        QCOMPARE(info.pageWidth(), 595.28);
        QVERIFY(messenger.calls.empty());
    }

    // The stub gives no place, so nothing can be written; what counts is that nothing is said either.
    void cancelledSaveSaysNothing() {
        AnsweringFileDialogs dialogs;  // no answer: the user cancels
        ScopedFileDialogs scope(dialogs);
        RecordingMessenger messenger;

        const PreviewRun run = pressInPreview(QStringLiteral("Save PDF"), messenger);
        QCOMPARE(dialogs.questions.size(), std::size_t{1});
        QCOMPARE(run.snack, QString());
        QVERIFY(run.stillOpen);
    }

    // No answer is queued, and the empty list of questions shows that printing does not ask for a
    // file.
    void printSendsTheDocumentFormatAndJobName() {
        AnsweringFileDialogs dialogs;
        ScopedFileDialogs scope(dialogs);
        RecordingMessenger messenger;

        const PreviewRun run = pressInPreview(QStringLiteral("Print"), messenger);
        QVERIFY(run.stillOpen);
        QCOMPARE(run.snack, QString());
        QVERIFY(dialogs.questions.empty());
        QByteArray bytes;
        checkOnePrintJob(messenger, QStringLiteral("Amina Yusuf Term 1.pdf"), a4PageFormat(), &bytes);
        // A failed check inside the helper returns from the helper alone, so the test has to stop
        // here itself before it parses bytes that may be empty.
        if (QTest::currentTestFailed()) return;
        const PdfInfoReport info = pdfInfo({bytes.constData(), static_cast<std::size_t>(bytes.size())});
        QCOMPARE(info.field("Title").value_or(""), std::string("Report card"));
        QCOMPARE(info.pageWidth(), 595.28);
        QCOMPARE(info.pageHeight(), 841.89);
    }

    // The 600-wide A4 page opens as a dialog up to 680 wide on a wide window and as a full page on a narrow
    // one.
    void previewIsADialogOnWideWindowsAndAPageOnNarrowOnes() {
        RecordingMessenger messenger;
        const PreviewRun wide = pressInPreview({}, messenger, 1200);
        QVERIFY(!wide.isPage);
        QCOMPARE(wide.cardWidth, 680);
        // 500 is narrower than the 600-wide document itself, so no dialog could hold it at full
        // width.
        QVERIFY(pressInPreview({}, messenger, 500).isPage);
    }

    // A print service that fails shows what went wrong and leaves the preview open.
    void printFailureIsShownAndThePreviewStays() {
        RecordingMessenger messenger;
        // The reply is delivered during the click, as `later` is false, so the snack is already
        // there when the timer's handler looks for it.
        messenger.reply = engine::MethodReply::failure("failed", "The printer could not be started.");

        const PreviewRun run = pressInPreview(QStringLiteral("Print"), messenger);
        QCOMPARE(run.snack, QStringLiteral("Something went wrong: The printer could not be started."));
        QVERIFY(run.stillOpen);
    }
};

namespace {
TESSARO_UI_TEST(DocumentPreviewTest);
}

}  // namespace tessaro::test

#include "document_preview_test.moc"
