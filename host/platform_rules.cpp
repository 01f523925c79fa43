#include "host/platform.h"

namespace tessaro::host::platform {

bool shouldOpenDebugConsole(bool attachedToParentConsole, bool debuggerPresent) {
    return !attachedToParentConsole && debuggerPresent;
}

Rect scaledWindowRect(int x, int y, int width, int height, unsigned dpi) {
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

}  // namespace tessaro::host::platform
