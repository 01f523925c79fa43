#include "host/top_level_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tessaro::host {

TopLevelWindow::TopLevelWindow() = default;

TopLevelWindow::~TopLevelWindow() {
    closeWindow();
}

bool TopLevelWindow::openWindow(const QString& title, int x, int y, int width, int height) {
    closeWindow();
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // Qt places widgets in device-independent pixels and scales them by the screen's ratio itself; the scaled
    // rectangle in device pixels is turned back into those units.
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    const auto dpi = unsigned(std::lround(platform::kDefaultDpi * ratio));
    const platform::Rect device = platform::scaledWindowRect(x, y, width, height, dpi);
    setWindowTitle(title);
    setGeometry(int(device.x / ratio), int(device.y / ratio), int(device.width / ratio),
                int(device.height / ratio));
    setAttribute(Qt::WA_NativeWindow);
    winId();  // the native window exists from here on, still hidden
    open_ = true;
    platform::enableNonClientDpiScaling(reinterpret_cast<platform::NativeWindow>(winId()));
    platform::applyTitleBarTheme(reinterpret_cast<platform::NativeWindow>(winId()));
    return afterCreate();
}

void TopLevelWindow::closeWindow() {
    if (!open_) return;
    beforeDestroy();
    open_ = false;
    hide();
}

void TopLevelWindow::embedChild(QWidget* child) {
    child_ = child;
    if (child == nullptr) return;
    child->setParent(this);
    child->setGeometry(clientRect());
    child->show();
    child->setFocus();
}

bool TopLevelWindow::showNormalState() {
    const bool wasVisible = isVisible();
    showNormal();
    return wasVisible;
}

bool TopLevelWindow::event(QEvent* event) {
    if (handleMessage(event)) return true;
    return QWidget::event(event);
}

bool TopLevelWindow::handleMessage(QEvent* event) {
    switch (event->type()) {
        case QEvent::Close:
            // Closing the top-level window ends it, as destroying a native window would.
            event->accept();
            destroyed();
            return true;
        case QEvent::Resize:
            if (child_) child_->setGeometry(clientRect());
            return false;
        case QEvent::WindowActivate:
            // Back from another program the focus returns where it was (Qt restores it after this event);
            // only a window with nothing focused yet hands it to the child.
            if (child_ && (focusWidget() == nullptr || focusWidget() == this)) child_->setFocus();
            return false;
        case QEvent::ThemeChange:
            platform::applyTitleBarTheme(reinterpret_cast<platform::NativeWindow>(winId()));
            return false;
        default:
            return false;
    }
}

void TopLevelWindow::destroyed() {
    hide();
    if (open_) {
        open_ = false;
        beforeDestroy();
    }
    if (quitWhenClosed_) QCoreApplication::quit();
}

}  // namespace tessaro::host
