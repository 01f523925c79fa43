#pragma once

#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/shell/translate.h"
#include "app/shell/ui/app_root.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/home_shell.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/theme.h"
#include "app/state/app_state.h"
#include "app/state/store_access.h"

namespace tessaro::test {

// The interface in Arabic, right to left, while it lives; English, left to right, afterwards.
struct InArabic {
    InArabic() {
        l10n::loadLanguage("ar", &readCatalogueResource);
        QApplication::setLayoutDirection(Qt::RightToLeft);
    }
    ~InArabic() {
        l10n::loadLanguage("en", nullptr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

// Lets queued layout and paint work run, so that a check or a grab sees the settled screen; with `waitMs`,
// each round also waits that long for timers (an animation, a deferred layout).
inline void settle(int rounds = 8, int waitMs = 0) {
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
        if (waitMs > 0) QTest::qWait(waitMs);
    }
}

// Lays `shown` out in `root` off screen, `width` wide and as tall as its contents need at that width: a
// document as it is rendered on its page.
inline void layOutAtWidth(QWidget& root, QWidget* shown, int width) {
    root.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shown);
    root.setFixedWidth(width);
    root.show();
    layout->activate();
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    root.setFixedHeight(std::max(height, layout->totalMinimumSize().height()));
    layout->activate();
}

// The text of the message on screen, or empty.
inline QString snackText() {
    SnackBar* snack = SnackBar::current();
    return snack != nullptr ? snack->text() : QString();
}

// A shown top-level window of the given size, standing for the application's window.
inline std::unique_ptr<QWidget> makeWindow(int width, int height = 600) {
    auto window = std::make_unique<QWidget>();
    window->resize(width, height);
    window->show();
    return window;
}

// Lets the root's start-up load finish: its read runs on a thread of its own and the load ends in the event
// loop. A load that does not end within `timeoutMs` stops the test program with a message rather than hang
// it.
inline void waitUntilLoaded(AppRoot& root, int timeoutMs = 10000) {
    if (!QTest::qWaitFor([&root] { return root.homeShell() != nullptr; }, timeoutMs))
        qFatal("The start-up load did not finish within %d ms", timeoutMs);
    QApplication::processEvents();
}

// Runs `step` once the active modal widget is shown and `find` gives a shown T from it, while the code that
// opened it waits in its own event loop; with an `owner`, stops waiting when the owner goes. The wait ends
// before `step` runs, so a step that opens its own loop is not run twice.
template <class T>
void whenModal(std::function<T*(QWidget* modal)> find, std::function<void(T*)> step,
               QObject* owner = nullptr) {
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, find = std::move(find), step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        T* found = find(modal);
        if (found == nullptr || !found->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        step(found);
    });
    timer->start();
}

// Runs `step` as soon as a modal widget is shown that is, or holds, a shown T (a form's body, a question).
template <class T>
void whenShown(std::function<void(T*)> step) {
    whenModal<T>(
        [](QWidget* modal) {
            T* found = qobject_cast<T*>(modal);
            return found != nullptr ? found : modal->template findChild<T*>();
        },
        std::move(step));
}

// Runs `step` once the active modal widget is a T; stops waiting when `owner` goes.
template <class T>
void whenModalIs(QObject* owner, std::function<void(T*)> step) {
    whenModal<T>([](QWidget* modal) { return qobject_cast<T*>(modal); }, std::move(step), owner);
}

// Runs `step` with the modal widget as soon as one is open.
inline void whenModalOpens(std::function<void(QWidget*)> step) {
    whenShown<QWidget>(std::move(step));
}

// Runs `step` once a form titled `title` is open and shown.
inline void whenFormOpens(const QString& title, std::function<void(FormDialog*)> step) {
    whenModal<FormDialog>(
        [title](QWidget* modal) {
            auto* form = qobject_cast<FormDialog*>(modal);
            return form != nullptr && form->title() == title ? form : nullptr;
        },
        std::move(step));
}

// Runs `step` with the next modal form that is not `after`. `after` is followed by a guard: a form made after
// it was deleted may take its address.
inline void whenFormOpens(std::function<void(FormDialog*)> step, QWidget* after = nullptr) {
    const QPointer<QWidget> earlier(after);
    whenModal<FormDialog>(
        [earlier](QWidget* modal) {
            auto* form = qobject_cast<FormDialog*>(modal);
            return form != nullptr && (earlier == nullptr || form != earlier.data()) ? form : nullptr;
        },
        std::move(step));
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

// The shown widgets under `root` that reach past their parent's left or right edge, named from the outermost
// in; empty when everything fits across.
inline QString overflowingWidget(const QWidget* root) {
    QStringList found;
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(root) || child->isWindow()) continue;
        const QWidget* parent = child->parentWidget();
        const QRect at = child->geometry();
        // A scrolling area's content may be taller than its viewport, never wider.
        if (at.left() < 0 || at.right() > parent->width() - 1) {
            const auto* label = qobject_cast<const QLabel*>(child);
            found << QStringLiteral("%1 %2 at %3..%4 in %5 wide %6")
                         .arg(QLatin1String(child->metaObject()->className()),
                              label != nullptr ? label->text().left(30) : child->objectName())
                         .arg(at.left())
                         .arg(at.right())
                         .arg(parent->width())
                         .arg(QLatin1String(parent->metaObject()->className()));
        }
    }
    return found.join(QStringLiteral("; "));
}

// A survey of dialogs that must stay inside their window in Arabic, wide and narrow, whatever the names they
// show. `Opener` has a `name` and an `open(QWidget* window, Fixture&)`; each dialog gets a row per size.
template <class Opener>
void addDialogSurveyRows(const std::vector<Opener>& dialogs) {
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QSize>("size");
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        for (const QSize size : {QSize(1400, 900), QSize(420, 800)}) {
            QTest::addRow("%s, %dx%d", dialogs[i].name, size.width(), size.height()) << int(i) << size;
        }
    }
}

// Opens the survey's dialog of the current row over a fresh Fixture in a window of the row's size, in
// Arabic; fails naming what sticks out sideways, or the dialog's width when it is wider than the window.
template <class Fixture, class Opener>
void checkSurveyedDialog(const std::vector<Opener>& dialogs) {
    QFETCH(int, dialog);
    QFETCH(QSize, size);
    l10n::loadLanguage("ar", &readCatalogueResource);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    Fixture fixture;
    const auto window = makeWindow(size.width(), size.height());
    QString problem = QStringLiteral("not opened");
    int width = 0;
    whenModalOpens([&](QWidget* modal) {
        for (int i = 0; i < 6; ++i) QApplication::processEvents();
        problem = overflowingWidget(modal);
        width = modal->width();
        closeForm(modal);
    });
    dialogs[std::size_t(dialog)].open(window.get(), fixture);
    l10n::loadLanguage("en", nullptr);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(width <= size.width(), qPrintable(QString::number(width)));
}

// The light theme while it lives; the plain look the other tests expect afterwards.
struct ThemeForTheTest {
    ThemeForTheTest()
        : sheet(qApp->styleSheet()),
          palette(QApplication::palette()),
          font(QApplication::font()),
          name(qApp->property("tessaroTheme")) {
        applyTheme(*qApp, lightTheme());
    }
    ~ThemeForTheTest() {
        qApp->setStyleSheet(sheet);
        QApplication::setPalette(palette);
        QApplication::setFont(font);
        qApp->setProperty("tessaroTheme", name);
    }
    QString sheet;
    QPalette palette;
    QFont font;
    QVariant name;
};

// Puts the students into the app state's data as they are (their ids and balances as given, as a stored
// students document holds them) and commits.
inline void putStudents(AppState& app, const std::vector<Student>& students) {
    for (const Student& student : students) mutableData(app).students.put(student.id, student);
    serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
    app.commit();
}

}  // namespace tessaro::test
