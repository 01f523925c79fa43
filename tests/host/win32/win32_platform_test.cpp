// The Windows platform layer's real system calls: command-line splitting and the theme value in the registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/platform.h"
#include "host/platform_win32.h"

namespace tessaro::host::platform {
namespace {

TEST(EntryArguments, SplitTheCommandLineWithoutTheProgramPath) {
    const std::wstring longArgument(40000, L'x');
    const std::wstring surrogate{L'a', wchar_t(0xD800), L'b'};
    const struct {
        const char* name;
        std::wstring commandLine;
        std::vector<std::string> expected;
    } cases[] = {
        {"no arguments", L"C:\\Tessaro\\velmora.exe", {}},
        {"quoted program path", L"\"C:\\Program Files\\velmora.exe\"", {}},
        {"blank inside quotes", L"velmora.exe \"a b\" c", {"a b", "c"}},
        {"empty argument keeps its place", L"velmora.exe \"\" last", {"", "last"}},
        {"unpaired surrogate becomes empty", L"velmora.exe " + surrogate + L" next", {"", "next"}},
        {"over-long argument is cut",
         L"velmora.exe " + longArgument + L" z",
         {std::string(kMaxArgumentUnits, 'x'), "z"}},
        {"non-ASCII",
         L"velmora.exe \u00fcn\u00ef \u65e5\u672c",
         {"\xc3\xbcn\xc3\xaf", "\xe6\x97\xa5\xe6\x9c\xac"}},
    };
    for (const auto& c : cases) EXPECT_EQ(entryArgumentsFrom(c.commandLine.c_str()), c.expected) << c.name;
}

class ThemeValue : public ::testing::Test {
  protected:
    void TearDown() override {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightThemeValue);
    }
    static void set(DWORD value) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightThemeValue, REG_DWORD,
                                  &value, sizeof(value)),
                  ERROR_SUCCESS);
    }
};

TEST_F(ThemeValue, DecidesTheDarkTitleBar) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightThemeValue);
    EXPECT_EQ(readAppsUseLightTheme(), std::nullopt);
    EXPECT_EQ(darkTitleBarFor(readAppsUseLightTheme()), std::nullopt);

    set(0);
    EXPECT_EQ(readAppsUseLightTheme(), std::optional<std::uint32_t>(0));
    EXPECT_EQ(darkTitleBarFor(readAppsUseLightTheme()), std::optional<bool>(true));

    set(1);
    EXPECT_EQ(darkTitleBarFor(readAppsUseLightTheme()), std::optional<bool>(false));
}

TEST_F(ThemeValue, AValueOfAnotherKindCountsAsMissing) {
    const wchar_t text[] = L"0";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightThemeValue, REG_SZ, text,
                              sizeof(text)),
              ERROR_SUCCESS);
    EXPECT_EQ(readAppsUseLightTheme(), std::nullopt);
}

// The data folder's lock through LockFileEx: one holder at a time; a second handle on the same file is
// refused by the lock, not by the open, and the lock goes with its handle.
TEST(FolderLockWin32, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    wchar_t tempPath[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, tempPath), 0u);
    const std::filesystem::path parent =
        std::filesystem::path(tempPath) / ("tessaro-lock-" + std::to_string(GetCurrentProcessId()));
    const std::filesystem::path file = parent / "tessaro.lock";
    std::error_code ignored;
    std::filesystem::remove_all(parent, ignored);

    auto first = std::make_unique<FolderLock>(file);  // its folder is made for it
    EXPECT_EQ(first->outcome(), FolderLock::Outcome::held) << first->error();
    EXPECT_EQ(FolderLock(file).outcome(), FolderLock::Outcome::inUse);
    first.reset();
    EXPECT_EQ(FolderLock(file).outcome(), FolderLock::Outcome::held);

    // A folder in the lock file's place is a failure with its reason, not a copy of the program.
    const std::filesystem::path blocked = parent / "blocked.lock";
    std::filesystem::create_directories(blocked);
    const FolderLock failing(blocked);
    EXPECT_EQ(failing.outcome(), FolderLock::Outcome::failed);
    EXPECT_FALSE(failing.error().empty());
    std::filesystem::remove_all(parent, ignored);
}

}  // namespace
}  // namespace tessaro::host::platform
