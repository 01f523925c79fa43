/*
 * Answers print calls for the tests and checks what was sent. invoke stores each call before it
 * replies, and checkOnePrintJob reads that record afterwards, compares it with the expected job
 * and hands the bytes back.
 */
#include "tests/shell/ui/documents/document_test_support.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace tessaro::test {

void RecordingMessenger::invoke(const QString& channel, const engine::MethodCall& call,
                                engine::ReplyHandler handler) {
    // Stored first, because the handler may let the caller go on and look at `calls`.
    calls.push_back({channel, call});
    if (later) {
        // Handler and reply are captured by value, since both are used after invoke has returned.
        // Changing `reply` in the meantime does not alter an answer under way.
        QTimer::singleShot(20, [handler, answer = reply] { handler(answer); });
    } else {
        handler(reply);
    }
}

void checkOnePrintJob(const RecordingMessenger& messenger, const QString& jobName, const PageFormat& format,
                      QByteArray* bytes) {
    // Has to come first: a failed check returns here, before front() is called on an empty vector.
    QCOMPARE(messenger.calls.size(), std::size_t{1});
    const auto& [channel, call] = messenger.calls.front();
    QCOMPARE(channel, QStringLiteral("tessaro/print"));
    QCOMPARE(call.method, QStringLiteral("printPdf"));
    const QVariantMap& a = call.arguments;
    QCOMPARE(a.value("jobName").toString(), jobName);
    QCOMPARE(a.value("pageWidth").toDouble(), format.width);
    QCOMPARE(a.value("pageHeight").toDouble(), format.height);
    for (const char* key : {"marginLeft", "marginTop", "marginRight", "marginBottom"})
        QCOMPARE(a.value(key).toDouble(), format.margin);
    *bytes = a.value("bytes").toByteArray();
}

QStringList labelTexts(const QWidget& view) {
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

}  // namespace tessaro::test
