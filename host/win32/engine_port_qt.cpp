// The engine port of the Windows host over our Qt engine: the view is a native Qt widget that the host window
// adopts as its child, and the host's Windows message loop also drives Qt's event dispatcher.
#include <QApplication>
#include <QWidget>
#include <iostream>

#include "engine/runtime.h"
#include "engine/view_controller.h"
#include "host/win32/engine_port.h"

namespace tessaro::host {

namespace {

class QtViewController final : public EngineViewController {
  public:
    QtViewController(const engine::EngineProject& project, int width, int height) {
        // One QApplication for the process, made with the first view and kept until the process ends: the
        // entry returns right after its loop, and Qt must not be torn down by static destructors.
        static engine::Runtime* runtime = new engine::Runtime;
        (void)runtime;
        controller_ = std::make_unique<engine::ViewController>(project, width, height);
        if (QWidget* view = controller_->view()) {
            view->setAttribute(Qt::WA_NativeWindow);
            view->winId();
        }
    }
    bool hasEngine() const override { return controller_->engine() != nullptr; }
    HWND viewWindow() const override {
        QWidget* view = controller_->view();
        return view != nullptr ? reinterpret_cast<HWND>(view->winId()) : nullptr;
    }
    engine::PluginRegistrar* registrarForPlugin(const char* name) override {
        return controller_->engine()->registrarForPlugin(QString::fromUtf8(name));
    }
    std::optional<LRESULT> handleTopLevelMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) override {
        engine::TopLevelMessage m;
        m.nativeMessage = message;
        m.wParam = quintptr(wParam);
        m.lParam = qintptr(lParam);
        if (auto result = controller_->engine()->handleTopLevelMessage(m)) return LRESULT(*result);
        return std::nullopt;
    }
    void reloadSystemFonts() override { controller_->engine()->reloadSystemFonts(); }
    void setNextFrameCallback(std::function<void()> callback) override {
        controller_->engine()->setNextFrameCallback(std::move(callback));
    }
    void forceRedraw() override { controller_->forceRedraw(); }

  private:
    std::unique_ptr<engine::ViewController> controller_;
};

}  // namespace

std::unique_ptr<EngineViewController> createEngineViewController(const engine::EngineProject& project,
                                                                 int width, int height) {
    return std::make_unique<QtViewController>(project, width, height);
}

UINT engineMonitorDpi(HMONITOR monitor) {
    using Function = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    HMODULE shcore = LoadLibraryW(L"Shcore.dll");
    UINT dpiX = 96;
    UINT dpiY = 96;
    if (shcore != nullptr) {
        if (auto get = reinterpret_cast<Function>(
                reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor"))))
            get(monitor, 0 /* MDT_EFFECTIVE_DPI */, &dpiX, &dpiY);
        FreeLibrary(shcore);
    }
    return dpiX;
}

void resyncEngineOutputStreams() {
    std::cout.clear();
    std::cerr.clear();
}

}  // namespace tessaro::host
