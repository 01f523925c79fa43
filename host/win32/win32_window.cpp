/*
 * Connects C++ window objects to native windows that share one window class. openWindow passes the
 * object to CreateWindowExW, windowProcedure stores it in the window's user data at WM_NCCREATE,
 * and later messages reach the virtual handleMessage through it. Subclasses add their content in
 * afterCreate and drop it in beforeDestroy. Closing can start from closeWindow or from the
 * system's WM_DESTROY, and both paths clear the handle, run beforeDestroy and try to release the
 * class.
 */
#include "host/win32/win32_window.h"

#include "host/platform.h"
#include "host/win32/engine_port.h"
#include "host/win32/resource.h"

namespace tessaro::host {

namespace {
// Counts Win32Window objects, not native windows: an object that was never opened, or is already
// closed, still keeps the class registered.
LONG liveWindows = 0;
bool classRegistered = false;
constexpr wchar_t kWindowClassName[] = L"TESSARO_VELMORA_WINDOW";
}  // namespace

Win32Window::Win32Window() {
    ++liveWindows;
}

Win32Window::~Win32Window() {
    // Lowered before closeWindow, whose last step unregisters the class only at a count of 0. With
    // two objects alive, destroying one leaves 1 and the class stays.
    --liveWindows;
    closeWindow();
}

LONG Win32Window::liveWindowCount() {
    return liveWindows;
}
bool Win32Window::windowClassRegistered() {
    return classRegistered;
}
const wchar_t* Win32Window::windowClassName() {
    return kWindowClassName;
}

void Win32Window::registerWindowClass() {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kWindowClassName;
    // A failed registration shows up as a failed window creation.
    RegisterClassW(&windowClass);
    classRegistered = true;
}

void Win32Window::unregisterWindowClassWhenUnused() {
    if (liveWindows != 0) return;
    UnregisterClassW(kWindowClassName, nullptr);
    classRegistered = false;
}

bool Win32Window::openWindow(const std::wstring& title, POINT origin, SIZE size) {
    // Lets the same object be opened again. The object itself is counted in liveWindows, so the
    // class survives this call.
    closeWindow();
    if (!classRegistered) registerWindowClass();
    const HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
    const platform::Rect scaled = platform::scaledWindowRect(int(origin.x), int(origin.y), int(size.cx),
                                                             int(size.cy), engineMonitorDpi(monitor));
    // Without WS_VISIBLE: the window stays hidden until the engine has drawn.
    const HWND window =
        CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, scaled.x, scaled.y,
                        scaled.width, scaled.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr) return false;
    applyTitleBarTheme(window);
    // When this returns false the native window already exists, still hidden; it stays until
    // closeWindow or the destructor destroys it.
    return afterCreate();
}

void Win32Window::closeWindow() {
    // Runs while the native window still exists. DestroyWindow then sends WM_DESTROY, which calls
    // beforeDestroy a second time, so overrides must tolerate repeated calls.
    beforeDestroy();
    if (windowHandle_ != nullptr) {
        const HWND window = windowHandle_;
        windowHandle_ = nullptr;
        DestroyWindow(window);
    }
    // Comes last because Windows does not unregister a class that still has a window.
    unregisterWindowClassWhenUnused();
}

RECT Win32Window::clientRect() const {
    RECT rect{};
    GetClientRect(windowHandle_, &rect);
    return rect;
}

void Win32Window::fillClientArea() {
    const RECT rect = clientRect();
    MoveWindow(childWindow_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void Win32Window::embedChild(HWND child) {
    childWindow_ = child;
    // Reparented before it is sized, because MoveWindow reads a child's position relative to its
    // parent's client area.
    SetParent(child, windowHandle_);
    fillClientArea();
    SetFocus(child);
}

bool Win32Window::showNormal() {
    return ShowWindow(windowHandle_, SW_SHOWNORMAL) != 0;
}

void Win32Window::applyTitleBarTheme(HWND window) {
    platform::applyTitleBarTheme(window);
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE arrives before CreateWindowExW returns, so the handle is stored here for
    // handlers that run during creation. Messages sent even earlier find no user data and get the
    // default handling below.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        platform::enableNonClientDpiScaling(window);
        self->windowHandle_ = window;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) return self->handleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            // Cleared first, so that a later closeWindow does not destroy the same window twice.
            windowHandle_ = nullptr;
            beforeDestroy();
            unregisterWindowClassWhenUnused();
            // Posts WM_QUIT, for which GetMessageW returns 0, ending a loop that waits for that
            // value.
            if (quitWhenClosed_) PostQuitMessage(0);
            return 0;
        case WM_DPICHANGED: {
            const platform::Rect rect = [lParam] {
                const auto* suggested = reinterpret_cast<const RECT*>(lParam);
                return platform::dpiChangedRect(
                    {suggested->left, suggested->top, suggested->right, suggested->bottom});
            }();
            SetWindowPos(window, nullptr, rect.x, rect.y, rect.width, rect.height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SIZE:
            if (childWindow_ != nullptr) fillClientArea();
            return 0;
        case WM_ACTIVATE:
            // Passes keyboard focus on to the child; the default handling would put it on this
            // top-level window.
            if (childWindow_ != nullptr) SetFocus(childWindow_);
            return 0;
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            applyTitleBarTheme(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace tessaro::host
