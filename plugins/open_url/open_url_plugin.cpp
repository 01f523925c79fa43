/*
 * Answers open-URL calls from the engine's channel. A call passes the method check, then the
 * address check, and only then reaches the opener, whose result becomes the reply. The opener is a
 * parameter, so the channel logic does not depend on the desktop service that the exported entry
 * point supplies.
 */
#include "plugins/open_url/open_url_plugin.h"

#include <QDesktopServices>

#include "engine/plugin_registrar.h"

namespace tessaro::plugins {

bool isOpenableUrl(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // A bare host name without a scheme parses as relative and is refused here.
    if (!url.isValid() || url.isRelative()) return false;
    const QString scheme = url.scheme();  // QUrl keeps schemes in lower case
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

void registerOpenUrlPlugin(engine::PluginRegistrar& registrar, UrlOpener opener) {
    registrar.setMethodHandler(QLatin1String(kOpenUrlChannel), [opener](const engine::MethodCall& call,
                                                                        const engine::ReplyHandler& reply) {
        if (call.method != QLatin1String(kOpenUrlMethod)) {
            reply(engine::unknownMethodReply(call));
            return;
        }
        // A missing key gives an empty string, which isOpenableUrl refuses as invalid.
        const QString address = call.arguments.value(QLatin1String(kUrlKey)).toString();
        if (!isOpenableUrl(address)) {
            reply(
                engine::MethodReply::failure(QLatin1String(kRefusedUrlError),
                                             QStringLiteral("Only http and https addresses can be opened.")));
            return;
        }
        // Trimmed and parsed just as in isOpenableUrl, so the URL opened is the one that was
        // checked.
        reply(engine::MethodReply::success(opener(QUrl(address.trimmed(), QUrl::StrictMode))));
    });
}

}  // namespace tessaro::plugins

extern "C" void tessaroOpenUrlPluginRegister(tessaro::engine::PluginRegistrar* registrar) {
    if (registrar == nullptr) return;
    tessaro::plugins::registerOpenUrlPlugin(*registrar,
                                            [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}
