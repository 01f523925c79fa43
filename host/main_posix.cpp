// The host's entry on Linux: the same steps as on Windows, with the toolkit's loop as the message loop.
#include "engine/runtime.h"
#include "host/entry.h"
#include "host/host_window.h"
#include "host/platform.h"

int main(int, char** argv) {
    using namespace tessaro;
    host::platform::useLargeMemoryPages(argv);
    host::platform::useOneMemoryPool();
    engine::Runtime runtime;
    host::prepareConsole();
    host::platform::ComApartment com;
    host::HostWindow window(host::makeEntryProject());
    if (!window.openWindow(QStringLiteral("Velmora"), host::kWindowOrigin.x, host::kWindowOrigin.y,
                           host::kWindowSize.width, host::kWindowSize.height))
        return 1;
    window.setQuitWhenClosed(true);
    runtime.runMessageLoop();
    com.leave();
    return 0;
}
