/*
 * Sends a PDF to the host's print service and turns the reply, which may come later, into a return
 * value or an exception. If no reply has come when invoke() returns, a local event loop runs until
 * the callback stores one.
 */
#include "app/shell/ui/documents/document_print.h"

#include <QEventLoop>
#include <optional>
#include <stdexcept>

namespace tessaro {

bool printPdf(engine::ChannelMessenger& messenger, const QString& jobName, const PageFormat& format,
              const QByteArray& bytes) {
    QVariantMap arguments{
        {QStringLiteral("jobName"), jobName},
        {QStringLiteral("bytes"), bytes},
        {QStringLiteral("pageWidth"), format.width},
        {QStringLiteral("pageHeight"), format.height},
    };
    // The format has one margin, which is sent for all four sides.
    for (const char* key : {"marginLeft", "marginTop", "marginRight", "marginBottom"})
        arguments.insert(QLatin1String(key), format.margin);

    // The service may answer at once or later from the event loop; either way the caller gets the answer.
    std::optional<engine::MethodReply> answer;
    QEventLoop loop;
    messenger.invoke(QLatin1String(kPrintChannel), {QLatin1String(kPrintPdfMethod), arguments},
                     [&answer, &loop](const engine::MethodReply& reply) {
                         answer = reply;
                         loop.quit();
                     });
    // A reply given inside invoke() calls quit() before the loop runs, which would not stop a
    // later exec(). The loop is therefore entered only while there is no answer.
    if (!answer) loop.exec();

    if (!answer->ok) {
        // The error code stands in when the service sends no message.
        const QString message = answer->errorMessage.isEmpty() ? answer->errorCode : answer->errorMessage;
        throw std::runtime_error(message.toStdString());
    }
    return answer->value.toBool();
}

}  // namespace tessaro
