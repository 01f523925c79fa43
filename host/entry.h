#pragma once

#include "engine/engine_project.h"

namespace tessaro::host {

struct Point {
    int x;
    int y;
};
struct Size {
    int width;
    int height;
};

// Where the main window opens, in logical units; the window scales them by the monitor's DPI.
inline constexpr Point kWindowOrigin{10, 10};
inline constexpr Size kWindowSize{1280, 720};
inline constexpr char16_t kDataFolder[] = u"data";

// A program started from a console writes to it; one started by a debugger without a console gets a new one.
void prepareConsole(void (*resyncEngineStreams)() = nullptr);

// The engine's project for the data folder beside the program, with the program's arguments.
engine::EngineProject makeEntryProject();

}  // namespace tessaro::host
