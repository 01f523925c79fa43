// The host window over the real engine, with test applications beside the test program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTimer>

#include "engine/plugin_registration.h"
#include "host/entry.h"
#include "host/host_window.h"
#include "host/top_level_window.h"

namespace tessaro::host {
namespace {

// Runs the event loop in short slices until the condition holds. The condition is tested before
// the clock, so one that is already true passes without any event being processed, and one that
// never comes true gives false after the time limit instead of hanging the test.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool openMain(HostWindow& window) {
    return window.openWindow(QStringLiteral("Velmora"), kWindowOrigin.x, kWindowOrigin.y, kWindowSize.width,
                             kWindowSize.height);
}

TEST(HostWindow, StaysHiddenUntilTheFirstFrameThenShowsAt96Dpi) {
    HostWindow window(engine::EngineProject(u"probe"));
    ASSERT_TRUE(openMain(window));
    // Checked before this test processes any events, so the wait below is what lets the first
    // frame arrive and show the window.
    EXPECT_FALSE(window.isVisible());
    ASSERT_NE(window.viewController(), nullptr);
    EXPECT_TRUE(window.viewController()->engine()->waitsForFrame());

    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
    EXPECT_EQ(window.geometry(), QRect(10, 10, 1280, 720));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmora"));
    QWidget* view = window.viewController()->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), &window);
    EXPECT_EQ(view->geometry(), window.rect());
}

TEST(HostWindow, FailsWhenTheApplicationIsMissingLacksItsEntryOrCannotMakeItsView) {
    // No library under that name, a library without tessaro_app_main, and an entry that returns 1:
    // all three must make openWindow fail and leave no controller behind.
    for (const char16_t* folder : {u"nowhere", u"entryless", u"failing"}) {
        // The braces matter: with round brackets this line would declare a function taking a
        // parameter called folder.
        HostWindow window{engine::EngineProject(folder)};
        EXPECT_FALSE(openMain(window)) << QString::fromStdU16String(folder).toStdString();
        EXPECT_EQ(window.viewController(), nullptr);
        // Gives a show that was queued by mistake the chance to happen before visibility is
        // checked.
        QApplication::processEvents();
        EXPECT_FALSE(window.isVisible());
    }
}

TEST(HostWindow, RegistersBothPluginsOnTheEngine) {
    HostWindow window(engine::EngineProject(u"probe"));
    ASSERT_TRUE(openMain(window));
    engine::Engine* engine = window.viewController()->engine();
    std::optional<engine::MethodReply> reply;
    engine->invoke(
        QStringLiteral("tessaro/open_url"),
        {QStringLiteral("openUrl"), {{QStringLiteral("url"), QStringLiteral("javascript:alert(1)")}}},
        [&](const engine::MethodReply& r) { reply = r; });
    // The reply is expected before invoke returns, as no events are processed in between. An error
    // code chosen by the plug-in also proves that the channel has a handler.
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->errorCode, QStringLiteral("refused"));
    // Cleared so that the first answer cannot stand in for a missing second one.
    reply.reset();
    engine->invoke(QStringLiteral("tessaro/print"), {QStringLiteral("printPdf"), {}},
                   [&](const engine::MethodReply& r) { reply = r; });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->errorCode, QStringLiteral("invalid"));
}

TEST(HostWindow, ViewFollowsTheClientAreaUnlessTheEngineTakesTheMessage) {
    HostWindow window(engine::EngineProject(u"probe"));
    ASSERT_TRUE(openMain(window));
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
    QWidget* view = window.viewController()->view();

    window.resize(900, 600);
    // The view must first be seen to follow the window, otherwise its unchanged size further down
    // would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return view->size() == QSize(900, 600); }));

    int offered = 0;
    window.viewController()
        ->engine()
        ->registrarForPlugin(QStringLiteral("test"))
        ->addTopLevelDelegate([&](const engine::TopLevelMessage& message) -> std::optional<qintptr> {
            ++offered;
            // A value means the engine has taken the message and the window must not handle it;
            // nullopt passes it on. Only the resize is taken here.
            if (message.event != nullptr && message.event->type() == QEvent::Resize) return 0;
            return std::nullopt;
        });
    window.resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(700, 500));
    EXPECT_EQ(view->size(), QSize(900, 600));  // the window's own handling never saw the resize
    // Guards against passing because the delegate was never asked.
    EXPECT_GT(offered, 0);
}

// Counts the font changes that reach a widget.
class FontChangeCounter : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // This event reaching the view is the visible sign that the fonts were reloaded; the
        // window itself is sent a plain FontChange.
        if (event->type() == QEvent::ApplicationFontChange) ++count;
        // Returning false lets the event travel on, so counting does not change what the view
        // does.
        return false;
    }
};

TEST(HostWindow, ReloadsTheSystemFontsOnAFontChangeUnlessTheEngineTakesIt) {
    HostWindow window(engine::EngineProject(u"probe"));
    ASSERT_TRUE(openMain(window));
    FontChangeCounter counter;
    window.viewController()->view()->installEventFilter(&counter);

    QEvent fontChange(QEvent::FontChange);
    // sendEvent delivers before it returns, so the count can be checked at once.
    QApplication::sendEvent(&window, &fontChange);
    EXPECT_EQ(counter.count, 1);

    window.viewController()
        ->engine()
        ->registrarForPlugin(QStringLiteral("test"))
        ->addTopLevelDelegate([](const engine::TopLevelMessage& message) -> std::optional<qintptr> {
            if (message.event != nullptr && message.event->type() == QEvent::FontChange) return 0;
            return std::nullopt;
        });
    QApplication::sendEvent(&window, &fontChange);
    // Still 1 from the first event: the delegate took the second, so no reload followed.
    EXPECT_EQ(counter.count, 1);
}

TEST(TopLevelWindow, ActivationKeepsTheFocusWhereItWas) {
    TopLevelWindow window;
    ASSERT_TRUE(window.openWindow(QStringLiteral("Focus"), 10, 10, 400, 300));
    auto* child = new QWidget;
    // A plain QWidget accepts no focus by default, so without this the window could not hand it
    // over.
    child->setFocusPolicy(Qt::StrongFocus);
    auto* field = new QLineEdit(child);
    window.embedChild(child);
    window.show();
    // The line edit exists already, yet the embedded child itself gets the focus, not its first
    // field.
    EXPECT_EQ(window.focusWidget(), child);  // nothing focused yet: the child takes it

    field->setFocus();
    // Both events are sent by hand, so the result does not depend on how the window system
    // activates windows. Activation must leave the focus on the field and not move it back to the
    // child.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&window, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    EXPECT_EQ(window.focusWidget(), field);
}

TEST(HostWindow, ClosingReleasesTheEngineAndEndsTheLoop) {
    HostWindow window(engine::EngineProject(u"probe"));
    ASSERT_TRUE(openMain(window));
    window.setQuitWhenClosed(true);
    // The zero timer fires once exec is running, so the close happens inside the loop it has to
    // end. If the window never shows, the loop ends with 2 and the check below fails.
    QTimer::singleShot(0, &window, [&] {
        if (!waitUntil([&] { return window.isVisible(); })) QApplication::exit(2);
        window.close();
    });
    EXPECT_EQ(QApplication::exec(), 0);
    // The window object is still in scope, so it is the closing, not the destructor, that released
    // the controller.
    EXPECT_EQ(window.viewController(), nullptr);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tessaro::host
