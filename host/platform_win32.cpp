// The host's system services on Windows.
#include "host/platform_win32.h"

#include <dwmapi.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <iostream>
#include <string>
#include <system_error>

#include "host/platform.h"

namespace tessaro::host::platform {

bool attachParentConsole() {
    return AttachConsole(ATTACH_PARENT_PROCESS) != 0;
}

bool debuggerPresent() {
    return IsDebuggerPresent() != 0;
}

void openDebugConsole(void (*resyncEngineStreams)()) {
    if (AllocConsole() == 0) return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
    // Standard error falls back to the descriptor of standard output, which is known to reach the console.
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    if (resyncEngineStreams != nullptr) resyncEngineStreams();
}

ComApartment::ComApartment() {
    // The result is not examined: a thread already in an apartment keeps it, and nothing here depends on COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    joined_ = true;
}

void ComApartment::leave() {
    if (!joined_) return;
    joined_ = false;
    CoUninitialize();
}

std::string toUtf8(const char16_t* text) {
    if (text == nullptr) return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text);
    const int length = static_cast<int>(wcsnlen(wide, kMaxArgumentUnits));
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, nullptr, 0, nullptr, nullptr);
    if (size == 0) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, out.data(), size, nullptr,
                            nullptr) == 0)
        return {};
    return out;
}

std::vector<std::string> entryArgumentsFrom(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(commandLine, &count);
    if (argv == nullptr) return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(toUtf8(reinterpret_cast<const char16_t*>(argv[i])));
    LocalFree(argv);
    return arguments;
}

std::vector<std::string> collectEntryArguments() {
    return entryArgumentsFrom(GetCommandLineW());
}

std::optional<std::uint32_t> readAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightThemeValue, RRF_RT_REG_DWORD, nullptr,
                     &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::uint32_t(value);
}

void applyTitleBarTheme(NativeWindow window) {
    const std::optional<bool> dark = darkTitleBarFor(readAppsUseLightTheme());
    if (!dark) return;
    const BOOL value = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(static_cast<HWND>(window), kDarkModeAttribute, &value, sizeof(value));
}

void enableNonClientDpiScaling(NativeWindow window) {
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (user32 == nullptr) return;
    using Function = BOOL(WINAPI*)(HWND);
    // Looked up at run time: systems before Windows 10 (1607) do not have it.
    const auto enable = reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable != nullptr) enable(static_cast<HWND>(window));
    FreeLibrary(user32);
}

void useOneMemoryPool() {
    // The process heap of Windows is shared by every thread already.
}

void useLargeMemoryPages(char**) {
    // The heap of Windows has no setting for large pages that a program could take at its start.
}

FolderLock::FolderLock(const std::filesystem::path& lockFile) {
    std::error_code ec;
    std::filesystem::create_directories(lockFile.parent_path(), ec);
    // Shared for reading and writing, so that a second copy opens the file and is refused by the lock, not
    // by the open: the two answers must not be confused with a file that cannot be made.
    const HANDLE file = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error_ = "cannot open the lock file (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    OVERLAPPED at{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        handle_ = reinterpret_cast<std::intptr_t>(file);
        outcome_ = Outcome::held;
        return;
    }
    const DWORD code = GetLastError();
    CloseHandle(file);
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_SHARING_VIOLATION) {
        outcome_ = Outcome::inUse;
    } else {
        error_ = "cannot lock the lock file (error " + std::to_string(code) + ")";
    }
}

FolderLock::~FolderLock() {
    // Closing the handle releases its lock.
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace tessaro::host::platform
