/*
 * Records each call to the messenger and answers it with the reply set by the test, at once or
 * later.
 */
#include "tests/documents/document_test_support.h"

#include <QLabel>
#include <QTimer>

namespace tessaro::test {

void RecordingMessenger::invoke(const QString& channel, const engine::MethodCall& call,
                                engine::ReplyHandler handler) {
    calls.push_back({channel, call});
    if (later) {
        // Copies the reply now, so changing `reply` afterwards does not alter an answer already
        // under way.
        QTimer::singleShot(20, [handler, answer = reply] { handler(answer); });
    } else {
        handler(reply);
    }
}

QStringList labelTexts(const QWidget& view) {
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

}  // namespace tessaro::test
