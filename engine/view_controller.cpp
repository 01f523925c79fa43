#include "engine/view_controller.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tessaro::engine {

ViewController::ViewController(const EngineProject& project, int width, int height)
    : engine_(std::make_unique<Engine>(project)) {
    if (!engine_->load()) {
        qWarning("velmora: %s", qUtf8Printable(engine_->errorText()));
        engine_.reset();
        return;
    }
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("engineView"));
    view->resize(width, height);
    view->installEventFilter(this);
    if (!engine_->startApplication(view)) {
        qWarning("velmora: %s", qUtf8Printable(engine_->errorText()));
        delete view;
        return;
    }
    view_ = view;
}

ViewController::~ViewController() {
    if (view_) view_->removeEventFilter(this);
    // The engine deletes the view before it unloads the application.
    engine_.reset();
}

void ViewController::forceRedraw() {
    if (!view_) return;
    if (view_->isVisible())
        view_->repaint();
    else
        view_->grab();  // renders the view off screen: a frame even before the window is shown
}

bool ViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Paint && engine_ && engine_->waitsForFrame()) {
        // The callbacks may show or close windows: they run after the painting is over.
        QTimer::singleShot(0, this, [this] {
            if (engine_) engine_->frameDrawn();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tessaro::engine
