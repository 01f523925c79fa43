/*
 * Ties the engine's view controller to the life of the native window: it is created and embedded
 * once the window exists, gets messages before the base class does, and is released before the
 * window is destroyed.
 */
#include "host/win32/host_window.h"

#include "engine/plugin_registration.h"

namespace tessaro::host {

HostWindow::HostWindow(const engine::EngineProject& project) : project_(project) {}

HostWindow::~HostWindow() {
    // When the base destructor calls closeWindow, beforeDestroy no longer dispatches to this
    // class, so the controller is released here, while the native window can still exist.
    viewController_.reset();
}

bool HostWindow::afterCreate() {
    if (!Win32Window::afterCreate()) return false;
    const RECT client = clientRect();
    viewController_ =
        createEngineViewController(project_, client.right - client.left, client.bottom - client.top);
    if (!viewController_ || !viewController_->hasEngine() || viewController_->viewWindow() == nullptr)
        return false;
    EngineViewController* controller = viewController_.get();
    engine::registerNativePlugins(
        [controller](const char* name) { return controller->registrarForPlugin(name); });
    embedChild(viewController_->viewWindow());
    // Set before the redraw is requested, so that the frame it brings can show the still hidden
    // window.
    viewController_->setNextFrameCallback([this] { showOnFirstFrame(); });
    viewController_->forceRedraw();
    return true;
}

LRESULT HostWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null during window creation, before afterCreate has run, and again during teardown.
    if (viewController_) {
        if (const std::optional<LRESULT> result =
                viewController_->handleTopLevelMessage(window, message, wParam, lParam))
            return *result;
        if (message == WM_FONTCHANGE) viewController_->reloadSystemFonts();
    }
    return Win32Window::handleMessage(window, message, wParam, lParam);
}

void HostWindow::beforeDestroy() {
    if (viewController_) {
        auto released = std::move(viewController_);
        released.reset();
    }
    Win32Window::beforeDestroy();
}

void HostWindow::showOnFirstFrame() {
    showNormal();
}

}  // namespace tessaro::host
