#include "host/host_window.h"

#include <QEvent>
#include <QTimer>

#include "engine/plugin_registration.h"

namespace tessaro::host {

HostWindow::HostWindow(const engine::EngineProject& project) : project_(project) {}

HostWindow::~HostWindow() {
    // The view is a child of this widget: the controller must let go of it before QWidget deletes children.
    viewController_.reset();
    retiring_.reset();
}

bool HostWindow::afterCreate() {
    if (!TopLevelWindow::afterCreate()) return false;
    const QRect client = clientRect();
    viewController_ = std::make_unique<engine::ViewController>(project_, client.width(), client.height());
    engine::Engine* engine = viewController_->engine();
    if (engine == nullptr || viewController_->view() == nullptr) {
        viewController_.reset();
        return false;
    }
    engine::registerNativePlugins(
        [engine](const char* name) { return engine->registrarForPlugin(QLatin1String(name)); });
    embedChild(viewController_->view());
    engine->setNextFrameCallback([this] { showOnFirstFrame(); });
    viewController_->forceRedraw();
    return true;
}

bool HostWindow::handleMessage(QEvent* event) {
    if (viewController_ && viewController_->engine() != nullptr) {
        engine::TopLevelMessage message;
        message.event = event;
        message.nativeMessage = unsigned(event->type());
        if (viewController_->engine()->handleTopLevelMessage(message)) return true;
        if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)
            viewController_->engine()->reloadSystemFonts();
    }
    return TopLevelWindow::handleMessage(event);
}

void HostWindow::beforeDestroy() {
    if (viewController_) {
        // The close may come from the application's own code (a button, a timer): the engine, and with it the
        // application library, goes once that code has returned to the loop.
        retiring_ = std::move(viewController_);
        QTimer::singleShot(0, this, [this] { retiring_.reset(); });
    }
    TopLevelWindow::beforeDestroy();
}

void HostWindow::showOnFirstFrame() {
    showNormalState();
}

}  // namespace tessaro::host
