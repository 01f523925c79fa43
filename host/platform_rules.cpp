/*
 * Decides and computes for the host without calling the operating system: the DPI, the preference
 * value and the C library's version come in as arguments, so the same input gives the same answer
 * everywhere. The functions share no state and need no order of calls. An empty optional tells the
 * caller to change nothing.
 */
#include "host/platform.h"

#include <charconv>
#include <string_view>

namespace tessaro::host::platform {

bool shouldOpenDebugConsole(bool attachedToParentConsole, bool debuggerPresent) {
    return !attachedToParentConsole && debuggerPresent;
}

Rect scaledWindowRect(int x, int y, int width, int height, unsigned dpi) {
    // At 144 dpi the scale is 1.5: a width of 1281 gives 1921.5 and becomes 1921, and an x of -5
    // becomes -7.
    const double scale = double(dpi) / double(kDefaultDpi);
    // static_cast truncates toward zero, as the window creation expects.
    return {static_cast<int>(x * scale), static_cast<int>(y * scale), static_cast<int>(width * scale),
            static_cast<int>(height * scale)};
}

Rect dpiChangedRect(const Edges& suggested) {
    return {int(suggested.left), int(suggested.top), int(suggested.right - suggested.left),
            int(suggested.bottom - suggested.top)};
}

std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme) {
    if (!appsUseLightTheme) return std::nullopt;
    return *appsUseLightTheme == 0;
}

std::optional<std::string> tunablesWithLargePages(const char* current, const char* libcVersion) {
    if (libcVersion == nullptr) return std::nullopt;
    const std::string_view version(libcVersion);
    int major = 0;
    int minor = 0;
    const char* end = version.data() + version.size();
    const auto [afterMajor, majorError] = std::from_chars(version.data(), end, major);
    if (majorError != std::errc() || afterMajor == end || *afterMajor != '.') return std::nullopt;
    // Parsing stops at the first non-digit, so "2.35.1" still counts as 2.35.
    if (std::from_chars(afterMajor + 1, end, minor).ec != std::errc()) return std::nullopt;
    if (major < 2 || (major == 2 && minor < 35)) return std::nullopt;
    constexpr std::string_view kLargePages = "glibc.malloc.hugetlb";
    const std::string_view now = current == nullptr ? std::string_view() : std::string_view(current);
    // Whatever the user chose for it stands.
    if (now.find(kLargePages) != std::string_view::npos) return std::nullopt;
    std::string tunables(now);
    // A colon separates the entries: "a=1" becomes "a=1:glibc.malloc.hugetlb=1", while null or
    // empty gives the setting alone.
    if (!tunables.empty()) tunables += ':';
    tunables += kLargePages;
    tunables += "=1";
    return tunables;
}

}  // namespace tessaro::host::platform
