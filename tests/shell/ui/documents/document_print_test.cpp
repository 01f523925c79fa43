/*
 * Checks how printPdf turns a job into a call on the print channel, and the reply into a result:
 * true for printed, false for cancelled, an exception for a failure. Each test sets up the
 * messenger's reply and timing first, then calls printPdf and looks at the recorded call or the
 * outcome.
 */
#include <QTest>
#include <stdexcept>

#include "app/shell/ui/documents/document_print.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

class DocumentPrintTest : public QObject {
    Q_OBJECT

  private slots:
    void jobGoesOverThePrintChannel_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("margin");
        const PageFormat a5 = a5PageFormat();
        const PageFormat roll = rollPageFormat(80);
        QTest::newRow("A5 with 20 mm margins") << a5.width << a5.height << a5.margin;
        QTest::newRow("80 mm roll") << roll.width << roll.height << roll.margin;
    }

    void jobGoesOverThePrintChannel() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, margin);
        RecordingMessenger messenger;
        QVERIFY(
            printPdf(messenger, QStringLiteral("S-000012.pdf"), {width, height, margin}, "%PDF-1.4 body"));

        QByteArray bytes;
        checkOnePrintJob(messenger, QStringLiteral("S-000012.pdf"), {width, height, margin}, &bytes);
        // The helper's failed check does not end this test, and the bytes may not have been filled
        // in.
        if (QTest::currentTestFailed()) return;
        // The body is not a complete PDF and need not be: it has to arrive byte for byte.
        QCOMPARE(bytes, QByteArray("%PDF-1.4 body"));
    }

    // A success reply that holds false means the user gave up. It comes back as false, and an
    // exception here would fail the test.
    void cancelledPrintDialogIsNotAFailure() {
        RecordingMessenger messenger;
        messenger.reply = engine::MethodReply::success(false);
        QVERIFY(!printPdf(messenger, QStringLiteral("a.pdf"), a5PageFormat(), "%PDF"));
    }

    // The reply comes from a timer 20 ms later, so printPdf has to keep events running until its
    // handler is called.
    void answerFromTheEventLoopIsAwaited() {
        RecordingMessenger messenger;
        messenger.later = true;
        QVERIFY(printPdf(messenger, QStringLiteral("a.pdf"), a5PageFormat(), "%PDF"));
    }

    void serviceFailureCarriesItsMessage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("message") << "failed"
                                 << "The printer could not be started."
                                 << "The printer could not be started.";
        // With no message to show, the code takes its place, so the exception still says
        // something.
        QTest::newRow("no handler, no message") << "unavailable" << QString() << "unavailable";
    }

    void serviceFailureCarriesItsMessage() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        RecordingMessenger messenger;
        messenger.reply = engine::MethodReply::failure(code, message);
        try {
            printPdf(messenger, QStringLiteral("a.pdf"), a5PageFormat(), "%PDF");
            // Reached only when printPdf returns normally; the catch below handles the expected
            // path.
            QFAIL("the failure was not reported");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), shown);
        }
    }
};

namespace {
TESSARO_UI_TEST(DocumentPrintTest);
}

}  // namespace tessaro::test

#include "document_print_test.moc"
