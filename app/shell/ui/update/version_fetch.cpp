/*
 * Fetches the published version over https and shares one lookup among all callers in the process.
 * fetchLatestVersion races the reply against a timer and a size limit, and the first to end the
 * request passes its result through one closure that also cleans up. A reply that arrives without
 * error is judged by newerVersionFromResponse. latestVersion puts a process-wide cache in front,
 * so its later callers join the first lookup or get its stored result.
 */
#include "app/shell/ui/update/version_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>

#include "app/shell/update_check.h"

namespace tessaro {

namespace {

// A version file is a few bytes; anything much longer is not one, and is not read on.
constexpr qint64 kMaxBodyBytes = 1024;

}  // namespace

void fetchLatestVersion(const QUrl& url, VersionFetched done, const VersionFetchOptions& options) {
    // Each request has its own manager, which owns the reply and the timer and is the context of
    // the connections, so deleting it ends them all.
    auto* network = new QNetworkAccessManager;
    if (url.scheme() != QLatin1String("https") || !url.isValid()) {
        // Even a refused address answers from the event loop, so the caller never sees done run
        // inside this call.
        QTimer::singleShot(0, network, [network, done = std::move(done)] {
            network->deleteLater();
            done(std::nullopt);
        });
        return;
    }
    QNetworkRequest request(url);
    if (!options.extraTrusted.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(options.extraTrusted);
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = network->get(request);

    // Whatever ends the request first (its end, the clock, an oversized body) answers; the rest is ignored.
    auto answered = std::make_shared<bool>(false);
    // Each connection below holds its own copy of this closure; the shared flag is what lets the
    // copies answer only once between them.
    auto finish = [network, reply, answered,
                   done = std::move(done)](const std::optional<std::string>& result) {
        if (*answered) return;
        *answered = true;
        // Aborting a running reply emits finished at once, which enters this closure again; the
        // flag, already set, stops that second answer.
        reply->abort();
        network->deleteLater();
        done(result);
    };
    auto* clock = new QTimer(network);
    clock->setSingleShot(true);
    QObject::connect(clock, &QTimer::timeout, network, [finish] { finish(std::nullopt); });
    clock->start(options.timeout);
    QObject::connect(reply, &QNetworkReply::downloadProgress, network, [finish](qint64 received, qint64) {
        if (received > kMaxBodyBytes) finish(std::nullopt);
    });
    QObject::connect(reply, &QNetworkReply::finished, network, [reply, finish] {
        if (reply->error() != QNetworkReply::NoError) {
            finish(std::nullopt);
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // At most 1025 bytes are taken. versionFromBody refuses more than 64, so a body cut here
        // cannot pass as a version.
        const QByteArray body = reply->read(kMaxBodyBytes + 1);
        finish(newerVersionFromResponse(
            status, std::string_view(body.constData(), static_cast<std::size_t>(body.size()))));
    });
}

void latestVersion(VersionFetched done) {
    // Static, because the pending fetch calls back into this object long after the function has
    // returned.
    static LatestVersionCache cache;
    cache.request(
        std::string(kProductKey),
        [](LatestVersionCache::Callback finished) {
            fetchLatestVersion(QUrl(QString::fromUtf8(versionFileAddress().c_str())),
                               [finished = std::move(finished)](const std::optional<std::string>& version) {
                                   finished(version);
                               });
        },
        [done = std::move(done)](const LatestVersionCache::Result& result) { done(result); });
}

}  // namespace tessaro
