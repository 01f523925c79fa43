#pragma once

#include <memory>

#include "engine/engine_project.h"
#include "engine/view_controller.h"
#include "host/top_level_window.h"

namespace tessaro::host {

// The main window: starts the engine's view controller once the native window exists, registers the native
// plug-ins, embeds the view and shows itself at the first frame the engine draws.
class HostWindow final : public TopLevelWindow {
  public:
    explicit HostWindow(const engine::EngineProject& project);
    ~HostWindow() override;

    engine::ViewController* viewController() const { return viewController_.get(); }

  protected:
    bool handleMessage(QEvent* event) override;
    bool afterCreate() override;
    void beforeDestroy() override;

  private:
    void showOnFirstFrame();

    engine::EngineProject project_;
    std::unique_ptr<engine::ViewController> viewController_;
    std::unique_ptr<engine::ViewController> retiring_;
};

}  // namespace tessaro::host
