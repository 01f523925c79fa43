/*
 * Works out the data folder's parent from environment variables obtained through the reader it is
 * given; it computes a path and creates nothing. Each variable passes through absoluteFolder, so
 * unset, empty and relative values all count as missing.
 */
#include "app/shell/data_location.h"

namespace tessaro {

namespace {

// Environment texts are UTF-8 here; a path made from char8_t text keeps them so on every platform.
std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::optional<std::filesystem::path> absoluteFolder(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path = pathFromUtf8(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

std::filesystem::path applicationDataParent(DataPlatform platform, const EnvironmentReader& environment,
                                            std::string_view company, std::string_view product) {
    std::optional<std::filesystem::path> base;
    if (platform == DataPlatform::windows) {
        base = absoluteFolder(environment("APPDATA"));
    } else {
        base = absoluteFolder(environment("XDG_DATA_HOME"));
        if (!base) {
            // HOME matters only when XDG_DATA_HOME gave nothing usable: "/home/a" makes the base
            // "/home/a/.local/share".
            if (auto home = absoluteFolder(environment("HOME"))) base = *home / ".local" / "share";
        }
    }
    // Without this exit, company and product alone would form a path relative to the working
    // directory.
    if (!base) return {};
    return *base / pathFromUtf8(company) / pathFromUtf8(product);
}

}  // namespace tessaro
