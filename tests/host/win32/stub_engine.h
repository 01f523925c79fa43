#pragma once

// A stand-in for the engine library in the Windows tests: it records what the host asks of it and lets the
// test decide what the engine does.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tessaro::host::stub {

struct StubEngine {
    // What the engine does
    bool failEngine = false;
    bool failView = false;
    UINT monitorDpi = 96;
    std::vector<UINT> handledMessages;  // the top-level handler takes these and answers 0
    bool autoFrame = false;             // draw the first frame from the message loop
    bool closeAfterFrame = false;       // then close the host window
    std::string reportPath;             // write the entry arguments there (hex, one a line)

    // What the host did
    std::vector<std::string> registeredPlugins;
    std::vector<UINT> offeredMessages;
    int fontReloads = 0;
    int redraws = 0;
    int liveControllers = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    HWND view = nullptr;
    std::function<void()> frameCallback;
};

StubEngine& engine();
void reset();
// Draws a frame: runs the next-frame callback once.
void drawFrame();

}  // namespace tessaro::host::stub
