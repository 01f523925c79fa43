// The host's entry on Windows.
#include <windows.h>

#include "host/entry.h"
#include "host/platform.h"
#include "host/win32/engine_port.h"
#include "host/win32/host_window.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    using namespace tessaro;
    host::platform::useOneMemoryPool();
    host::prepareConsole(host::resyncEngineOutputStreams);
    host::platform::ComApartment com;
    host::HostWindow window(host::makeEntryProject());
    // The window opens in the normal state whatever the show command says.
    if (!window.openWindow(L"Velmora", {host::kWindowOrigin.x, host::kWindowOrigin.y},
                           {host::kWindowSize.width, host::kWindowSize.height}))
        return 1;  // COM stays joined: the process ends here
    window.setQuitWhenClosed(true);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) != 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    com.leave();
    return 0;
}
