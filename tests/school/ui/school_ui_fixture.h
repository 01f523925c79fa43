#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/school/ui/school_section.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/theme.h"
#include "app/state/app_state.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

// The application's fonts and light theme, as the screens are shown; each suite calls it first.
inline void useAppTheme() {
    registerBundledFonts();
    applyTheme(*qApp, lightTheme());
}

// The School section in a shown window over an app state on an empty temporary data folder.
struct SchoolWindow {
    explicit SchoolWindow(int width = 1100, int height = 760)
        : app(folder.path(), [] { return LocalTime{2024, 5, 3, 9, 30, 0, 0}; }) {
        app.loadAppData({"en"}, nullptr);
        window.resize(width, height);
        section = new SchoolSection(app, &window);
        section->resize(width, height);
        window.show();
    }

    test::TempFolder folder;
    AppState app;
    QWidget window;
    SchoolSection* section = nullptr;
};

// Runs `step` as soon as a modal widget is shown that is, or holds, a T (a form's body, a question), while
// the code that opened it waits in its own event loop. A step that fails still closes what it was given.
template <class T>
void whenShown(std::function<void(T*)> step) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        T* found = qobject_cast<T*>(modal);
        if (found == nullptr) found = modal->findChild<T*>();
        if (found == nullptr || !found->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        step(found);
    });
    timer->start();
}

inline QPushButton* buttonNamed(QWidget* root, const QString& text) {
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible()) return button;
    }
    return nullptr;
}

// Clicks the form's button with that text; the form is the modal window that holds `body`.
inline void clickFormButton(QWidget* body, const QString& text) {
    QPushButton* button = buttonNamed(body->window(), text);
    if (button != nullptr) button->click();
}

// Closes the modal window that holds `body` when it is still open (after a refused save).
inline void closeForm(QWidget* body) {
    QWidget* window = body->window();
    if (window->isVisible()) QMetaObject::invokeMethod(window, "reject");
}

inline QString snackText() {
    return SnackBar::current() != nullptr ? SnackBar::current()->text() : QString();
}

}  // namespace tessaro::test
