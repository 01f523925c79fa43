// A test application: shows a label, keeps its arguments on the view and, when the first argument is
// --report=<file>, writes what it saw to that file once its window is on screen and closes the window.
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "engine/app_api.h"

namespace {

void reportAndClose(tessaro::engine::AppContext* context, const QString& path) {
    QWidget* view = context->view();
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        for (const QString& argument : context->arguments()) file.write(argument.toUtf8().toHex() + '\n');
        // The host's plug-ins answer over the channels: the open-URL one must refuse a file address.
        tessaro::engine::MethodCall call{QStringLiteral("openUrl"),
                                         {{QStringLiteral("url"), QStringLiteral("file:///etc/passwd")}}};
        context->messenger().invoke(
            QStringLiteral("tessaro/open_url"), call, [&file](const tessaro::engine::MethodReply& r) {
                file.write("channel:" + (r.ok ? QByteArray("opened") : r.errorCode.toUtf8()) + '\n');
            });
        file.write(QByteArray("client:") + QByteArray::number(view->width()) + 'x' +
                   QByteArray::number(view->height()) + '\n');
    }
    file.close();
    view->window()->close();
}

}  // namespace

TESSARO_APP_EXPORT int tessaro_app_main(tessaro::engine::AppContext* context) {
    QWidget* view = context->view();
    view->setProperty("probeArguments", context->arguments());
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(new QLabel(QStringLiteral("probe"), view));
    const QStringList& arguments = context->arguments();
    if (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--report="))) {
        const QString path = arguments.first().mid(9);
        auto* timer = new QTimer(view);
        QObject::connect(timer, &QTimer::timeout, view, [context, view, timer, path] {
            if (!view->window()->isVisible()) return;
            timer->stop();
            reportAndClose(context, path);
        });
        timer->start(10);
    }
    return 0;
}
