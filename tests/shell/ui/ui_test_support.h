#pragma once

#include <QApplication>
#include <QMetaObject>
#include <QPushButton>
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

// Runs `step` as soon as a modal widget is shown that is, or holds, a shown T (a form's body, a question),
// while the code that opened it waits in its own event loop. A step that fails still closes what it was
// given.
template <class T>
void whenShown(std::function<void(T*)> step) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        T* found = qobject_cast<T*>(modal);
        if (found == nullptr) found = modal->template findChild<T*>();
        if (found == nullptr || !found->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        step(found);
    });
    timer->start();
}

// Runs `step` with the modal widget as soon as one is open (while a helper waits in its own event loop).
inline void whenModalOpens(std::function<void(QWidget*)> step) {
    whenShown<QWidget>(std::move(step));
}

// The push button with that text under `root` (the first shown one, or the first at all when a window that is
// not shown is tried), or null.
inline QPushButton* buttonNamed(QWidget* root, const QString& text, bool shownOnly = true) {
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text && (button->isVisible() || !shownOnly)) return button;
    }
    return nullptr;
}

// Clicks the form's button with that text; the form is the modal window that holds `body`.
inline void clickFormButton(QWidget* body, const QString& text) {
    if (QPushButton* button = buttonNamed(body->window(), text)) button->click();
}

// Closes the modal window that holds `body` when it is still open (after a refused save).
inline void closeForm(QWidget* body) {
    QWidget* window = body->window();
    if (window->isVisible()) QMetaObject::invokeMethod(window, "reject");
}

}  // namespace tessaro::test
