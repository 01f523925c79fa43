#pragma once

#include <memory>

#include "engine/engine_project.h"
#include "host/win32/engine_port.h"
#include "host/win32/win32_window.h"

namespace tessaro::host {

// The main window on Windows: starts the engine's view controller once the native window exists, registers
// the native plug-ins, embeds the engine's view and shows itself at the first frame the engine draws.
class HostWindow final : public Win32Window {
  public:
    explicit HostWindow(const engine::EngineProject& project);
    ~HostWindow() override;

    EngineViewController* viewController() const { return viewController_.get(); }

  protected:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool afterCreate() override;
    void beforeDestroy() override;

  private:
    void showOnFirstFrame();

    engine::EngineProject project_;
    std::unique_ptr<EngineViewController> viewController_;
};

}  // namespace tessaro::host
