// velmora's own entry over the stub engine, driven by the environment of the test that starts it:
// TESSARO_STUB_ENGINE is "no-view" (the engine cannot make its view) or "report:<file>" (write the arguments,
// draw a frame, close the window).
#include <cstdlib>
#include <string>

#include "tests/host/win32/stub_engine.h"

namespace {

struct StubHostMode {
    StubHostMode() {
        const char* mode = std::getenv("TESSARO_STUB_ENGINE");
        const std::string m = mode != nullptr ? mode : "";
        auto& engine = tessaro::host::stub::engine();
        if (m == "no-view") engine.failView = true;
        if (m.rfind("report:", 0) == 0) {
            engine.reportPath = m.substr(7);
            engine.autoFrame = true;
            engine.closeAfterFrame = true;
        }
    }
} stubHostMode;

}  // namespace
