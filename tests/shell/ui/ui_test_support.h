#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tessaro::test {

// A shown top-level window of the given size, standing for the application's window.
inline std::unique_ptr<QWidget> makeWindow(int width, int height = 600) {
    auto window = std::make_unique<QWidget>();
    window->resize(width, height);
    window->show();
    return window;
}

// Runs `step` with the modal widget as soon as one is open (while a helper waits in its own event loop).
inline void whenModalOpens(std::function<void(QWidget*)> step) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        step(modal);
    });
    timer->start();
}

}  // namespace tessaro::test
