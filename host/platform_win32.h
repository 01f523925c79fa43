#pragma once

// Windows-only parts of the platform layer that the host window and its tests use directly.
#include <windows.h>

#include <string>
#include <vector>

namespace tessaro::host::platform {

// The arguments of a command line as the system splits it, without the program path, each as UTF-8.
std::vector<std::string> entryArgumentsFrom(const wchar_t* commandLine);

// The registry key and value that hold the user's light or dark preference for applications.
inline constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr wchar_t kAppsUseLightThemeValue[] = L"AppsUseLightTheme";
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers lack the name.
inline constexpr DWORD kDarkModeAttribute = 20;

}  // namespace tessaro::host::platform
