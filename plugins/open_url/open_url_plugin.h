#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "engine/plugin_registration.h"

namespace tessaro::plugins {

// The open-URL channel: method "openUrl" with the address under "url". The reply is whether the browser took
// it; an address that is not http or https is refused with the error kRefusedUrlError.
inline constexpr char kOpenUrlChannel[] = "tessaro/open_url";
inline constexpr char kOpenUrlMethod[] = "openUrl";
inline constexpr char kUrlKey[] = "url";
inline constexpr char kRefusedUrlError[] = "refused";

// An absolute http or https address with a host; anything else (files, scripts, other programs' schemes)
// could make the browser or the system run or reveal something.
TESSARO_PLUGIN_API bool isOpenableUrl(const QString& address);

// Hands an accepted address to the system; true when it took it.
using UrlOpener = std::function<bool(const QUrl& url)>;

TESSARO_PLUGIN_API void registerOpenUrlPlugin(engine::PluginRegistrar& registrar, UrlOpener opener);

}  // namespace tessaro::plugins
