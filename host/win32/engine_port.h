#pragma once

// The engine library as the Windows host uses it: a view controller with a native child window.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/engine_project.h"

namespace tessaro::engine {
class PluginRegistrar;
}

namespace tessaro::host {

class EngineViewController {
  public:
    virtual ~EngineViewController() = default;
    virtual bool hasEngine() const = 0;
    // The view's native window; null when the view could not be made.
    virtual HWND viewWindow() const = 0;
    virtual engine::PluginRegistrar* registrarForPlugin(const char* name) = 0;
    // A result means the engine handled the message and it goes no further.
    virtual std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wParam,
                                                         LPARAM lParam) = 0;
    virtual void reloadSystemFonts() = 0;
    // Runs once, after the next frame the engine draws.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;
    virtual void forceRedraw() = 0;
};

// Creates the engine on the project and its view controller for a client area of width x height pixels.
std::unique_ptr<EngineViewController> createEngineViewController(const engine::EngineProject& project,
                                                                 int width, int height);
// The DPI of a monitor as the engine sees it.
UINT engineMonitorDpi(HMONITOR monitor);
// Points the engine's own output streams at a console opened after start.
void resyncEngineOutputStreams();

}  // namespace tessaro::host
