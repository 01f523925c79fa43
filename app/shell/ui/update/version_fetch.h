#pragma once

#include <QList>
#include <QSslCertificate>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace tessaro {

struct VersionFetchOptions {
    // The limit on the whole request, from the start to the last byte of the body.
    std::chrono::milliseconds timeout{6000};
    // Certificates trusted besides the system's: only tests set them, for a server of their own.
    QList<QSslCertificate> extraTrusted;
};

using VersionFetched = std::function<void(const std::optional<std::string>& version)>;

// Asks `url` (https only) for the newest version's number and calls `done` exactly once, later, from the
// event loop: the version when the answer is 200 with a body naming a version newer than this program,
// nothing on any failure (another scheme, no connection, a refused certificate, the time-out, a body over 1
// KB).
void fetchLatestVersion(const QUrl& url, VersionFetched done, const VersionFetchOptions& options = {});

// The one check of this run against the downloads server: the first call starts it, every later call gets
// the same result (at once when it is in).
void latestVersion(VersionFetched done);

}  // namespace tessaro
