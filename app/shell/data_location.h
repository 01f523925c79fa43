#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

enum class DataPlatform {
    xdg,
    windows
};  // xdg: Linux and other desktops that follow the base-directory rules

// Reads one environment variable; nothing when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(std::string_view name)>;

// The platform's application-data folder of the company and product whose names the host's version block
// carries; the data folder "tessaro" lies inside it. Linux: $XDG_DATA_HOME (only when it is an absolute
// path, as the base-directory rules say) or ~/.local/share, then <company>/<product>. Windows: %APPDATA%,
// then <company>\<product>. Empty when the environment names no such folder.
std::filesystem::path applicationDataParent(DataPlatform platform, const EnvironmentReader& environment,
                                            std::string_view company, std::string_view product);

}  // namespace tessaro
