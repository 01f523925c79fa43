// The Windows host window over the stub engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/entry.h"
#include "host/win32/host_window.h"
#include "tests/host/win32/stub_engine.h"

namespace tessaro::host {
namespace {

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

SIZE sizeOf(HWND window) {
    const RECT r = windowRect(window);
    return {r.right - r.left, r.bottom - r.top};
}

// Empties the queue without waiting for more. A quit message is posted again and the loop left at
// once; going on would find that same message again and never end.
void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(int(message.wParam));  // leave it for the test that looks for it
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Looks for a quit message alone and leaves other posted messages in the queue. The message is
// removed, so a second call returns false unless another was posted; exitCode is written only on
// success.
bool quitPosted(int* exitCode) {
    MSG message;
    if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
    *exitCode = int(message.wParam);
    return true;
}

class HostWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { stub::reset(); }
    // The window goes first, since destroying it can post a quit message. The loop then removes
    // it, so the next test on this thread starts without one.
    void TearDown() override {
        window.reset();
        int ignored = 0;
        while (quitPosted(&ignored)) {
        }
    }
    // The object stays in the fixture even when openWindow fails, so a test can still destroy it
    // and look at what is left in the engine.
    bool open() {
        window = std::make_unique<HostWindow>(engine::EngineProject(u"data"));
        return window->openWindow(L"Velmora", {kWindowOrigin.x, kWindowOrigin.y},
                                  {kWindowSize.width, kWindowSize.height});
    }

    std::unique_ptr<HostWindow> window;
};

TEST(Win32WindowClass, StaysRegisteredUntilTheLastWindowObjectGoes) {
    stub::reset();
    EXPECT_EQ(Win32Window::liveWindowCount(), 0);
    auto first = std::make_unique<Win32Window>();
    auto second = std::make_unique<Win32Window>();
    // Objects count from construction: both are counted before either has opened a window.
    EXPECT_EQ(Win32Window::liveWindowCount(), 2);
    ASSERT_TRUE(first->openWindow(L"one", {10, 10}, {300, 200}));
    ASSERT_TRUE(second->openWindow(L"two", {20, 20}, {300, 200}));
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    EXPECT_TRUE(Win32Window::windowClassRegistered());

    first.reset();
    EXPECT_EQ(Win32Window::liveWindowCount(), 1);
    EXPECT_TRUE(Win32Window::windowClassRegistered());
    // Asks the system as well, so the result does not rest on the class's own answer alone.
    EXPECT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::windowClassName(), &info));
    EXPECT_TRUE(IsWindow(second->windowHandle()));

    second.reset();
    EXPECT_EQ(Win32Window::liveWindowCount(), 0);
    EXPECT_FALSE(Win32Window::windowClassRegistered());
    EXPECT_FALSE(GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::windowClassName(), &info));
}

// The scale is dpi / 96: at 120 the width 1280 becomes 1600 and the origin 10 becomes 12.5,
// expected as 12; at 144 they become 1920 and 15.
TEST_F(HostWindowTest, OpensHiddenAtTheOriginAndSizeScaledByTheMonitorDpi) {
    const struct {
        UINT dpi;
        RECT expected;
    } cases[] = {
        {96, {10, 10, 10 + 1280, 10 + 720}},
        {120, {12, 12, 12 + 1600, 12 + 900}},
        {144, {15, 15, 15 + 1920, 15 + 1080}},
    };
    for (const auto& c : cases) {
        stub::reset();
        stub::engine().monitorDpi = c.dpi;
        ASSERT_TRUE(open()) << c.dpi;
        const RECT r = windowRect(window->windowHandle());
        EXPECT_EQ(r.left, c.expected.left) << c.dpi;
        EXPECT_EQ(r.top, c.expected.top) << c.dpi;
        EXPECT_EQ(r.right, c.expected.right) << c.dpi;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.dpi;
        EXPECT_FALSE(IsWindowVisible(window->windowHandle()));
        window.reset();
    }
}

TEST_F(HostWindowTest, ShowsOnlyAtTheFirstFrameAfterTheViewIsEmbedded) {
    ASSERT_TRUE(open());
    const HWND hwnd = window->windowHandle();
    EXPECT_EQ(stub::engine().redraws, 1);
    EXPECT_EQ(GetAncestor(stub::engine().view, GA_PARENT), hwnd);
    // Handling the waiting messages must not show the window; the frame callback run by drawFrame
    // does.
    pumpMessages();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    stub::drawFrame();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_FALSE(IsIconic(hwnd));
}

TEST_F(HostWindowTest, GivesTheEngineTheClientAreaAndKeepsTheViewFillingIt) {
    ASSERT_TRUE(open());
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    const RECT client = window->clientRect();
    EXPECT_EQ(stub::engine().viewWidth, client.right);
    EXPECT_EQ(stub::engine().viewHeight, client.bottom);
    EXPECT_EQ(sizeOf(stub::engine().view).cx, client.right);

    // The 800 by 600 includes the frame, so the view is compared with the new client area. The
    // size messages are handled inside this call, so no pumping is needed.
    SetWindowPos(window->windowHandle(), nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    const RECT resized = window->clientRect();
    EXPECT_EQ(sizeOf(stub::engine().view).cx, resized.right);
    EXPECT_EQ(sizeOf(stub::engine().view).cy, resized.bottom);
}

TEST_F(HostWindowTest, RegistersThePrintThenTheOpenUrlPlugin) {
    ASSERT_TRUE(open());
    EXPECT_EQ(stub::engine().registeredPlugins,
              (std::vector<std::string>{"print@print", "open_url@open_url"}));
}

TEST_F(HostWindowTest, AMessageTheEngineHandlesGoesNoFurther) {
    ASSERT_TRUE(open());
    stub::engine().handledMessages = {WM_SIZE, WM_FONTCHANGE};
    const SIZE before = sizeOf(stub::engine().view);
    SetWindowPos(window->windowHandle(), nullptr, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // With WM_SIZE taken by the engine the host does not lay out the view, which keeps its old
    // width.
    EXPECT_EQ(sizeOf(stub::engine().view).cx, before.cx);
    SendMessageW(window->windowHandle(), WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(stub::engine().fontReloads, 0);

    // The engine no longer takes the message, so it reaches the host, which reloads the fonts
    // once.
    stub::engine().handledMessages.clear();
    SendMessageW(window->windowHandle(), WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(stub::engine().fontReloads, 1);
    EXPECT_NE(std::count(stub::engine().offeredMessages.begin(), stub::engine().offeredMessages.end(),
                         UINT(WM_SIZE)),
              0);
}

TEST_F(HostWindowTest, TakesTheRectangleSuggestedOnADpiChange) {
    ASSERT_TRUE(open());
    RECT suggested{30, 40, 30 + 1600, 40 + 900};
    SendMessageW(window->windowHandle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                 reinterpret_cast<LPARAM>(&suggested));
    const RECT r = windowRect(window->windowHandle());
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 1600);
    EXPECT_EQ(r.bottom - r.top, 900);
}

TEST_F(HostWindowTest, FailsWhenTheEngineOrItsViewCannotBeMade) {
    // The first pass has no engine, the second an engine without a view. Both must stop before the
    // plugins are registered and leave no controller behind.
    for (const bool engineFails : {true, false}) {
        stub::reset();
        stub::engine().failEngine = engineFails;
        stub::engine().failView = !engineFails;
        EXPECT_FALSE(open());
        EXPECT_TRUE(stub::engine().registeredPlugins.empty());
        window.reset();
        EXPECT_EQ(stub::engine().liveControllers, 0);
    }
}

TEST_F(HostWindowTest, DestroyingTheWindowReleasesTheEngineAndPostsQuit) {
    ASSERT_TRUE(open());
    window->setQuitWhenClosed(true);
    stub::drawFrame();
    // DestroyWindow handles the destroy messages before it returns, so the effects can be checked
    // at once, while the HostWindow object itself still exists.
    DestroyWindow(window->windowHandle());
    EXPECT_EQ(window->windowHandle(), nullptr);
    EXPECT_EQ(stub::engine().liveControllers, 0);
    int exitCode = -1;
    EXPECT_TRUE(quitPosted(&exitCode));
    EXPECT_EQ(exitCode, 0);
}

// The quit setting is left untouched here, so this checks its default.
TEST_F(HostWindowTest, ClosingWithoutQuitWhenClosedPostsNoQuit) {
    ASSERT_TRUE(open());
    DestroyWindow(window->windowHandle());
    int exitCode = -1;
    EXPECT_FALSE(quitPosted(&exitCode));
}

}  // namespace
}  // namespace tessaro::host
