#pragma once

#include <windows.h>

#include <string>

namespace tessaro::host {

// A native top-level window: registers the process's window class once, is created hidden and scaled to the
// monitor's DPI, follows the user's title-bar theme, keeps one child filling its client area and ends the
// message loop when destroyed.
class Win32Window {
  public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Origin and size in logical units.
    bool openWindow(const std::wstring& title, POINT origin, SIZE size);
    void closeWindow();
    RECT clientRect() const;
    void embedChild(HWND child);
    void setQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }
    // True when the window was visible before.
    bool showNormal();

    HWND windowHandle() const { return windowHandle_; }
    HWND childWindow() const { return childWindow_; }

    static LONG liveWindowCount();
    static bool windowClassRegistered();
    static const wchar_t* windowClassName();
    static void applyTitleBarTheme(HWND window);

  protected:
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool afterCreate() { return true; }
    virtual void beforeDestroy() {}

  private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void registerWindowClass();
    static void unregisterWindowClassWhenUnused();
    void fillClientArea();

    bool quitWhenClosed_ = false;
    HWND windowHandle_ = nullptr;
    HWND childWindow_ = nullptr;
};

}  // namespace tessaro::host
