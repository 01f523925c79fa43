// The host's rules that hold on every system; the same file runs in the Windows cross build under wine.
#include <gtest/gtest.h>

#include "host/platform.h"

namespace tessaro::host::platform {
namespace {

struct ScaleCase {
    // The scale is dpi / 96, so 96 leaves the rectangle as it is and 144 turns 10, 10, 1280, 720
    // into 15, 15, 1920, 1080.
    unsigned dpi;
    Rect expected;
};

TEST(ScaledWindowRect, ScalesOriginAndSizeByDpiAndTruncates) {
    const ScaleCase cases[] = {
        {96, {10, 10, 1280, 720}},
        {120, {12, 12, 1600, 900}},  // 12.5 truncates to 12
        {144, {15, 15, 1920, 1080}},
        {168, {17, 17, 2240, 1260}},  // 17.5 truncates to 17
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(scaledWindowRect(10, 10, 1280, 720, c.dpi), c.expected) << "dpi " << c.dpi;
    }
}

TEST(ScaledWindowRect, TruncatesNegativeOriginTowardZero) {
    // A monitor left of the primary one has negative coordinates: -12.5 becomes -12, not -13.
    EXPECT_EQ(scaledWindowRect(-10, -10, 100, 100, 120), (Rect{-12, -12, 125, 125}));
}

TEST(DpiChangedRect, TakesTheSuggestedRectangleExactly) {
    // The input holds the edges left, top, right, bottom, while the result holds origin and size:
    // 1935 - 15 = 1920 and 1100 - 20 = 1080. A negative left edge works the same way: -640 + 1920
    // = 1280.
    EXPECT_EQ(dpiChangedRect({15, 20, 1935, 1100}), (Rect{15, 20, 1920, 1080}));
    EXPECT_EQ(dpiChangedRect({-1920, 0, -640, 720}), (Rect{-1920, 0, 1280, 720}));
}

TEST(DarkTitleBar, FollowsTheLightThemeValue) {
    // An absent value gives no answer rather than a default. Zero means dark, and a value other
    // than 0 or 1, such as 2, counts as light.
    EXPECT_EQ(darkTitleBarFor(std::nullopt), std::nullopt);
    EXPECT_EQ(darkTitleBarFor(0u), std::optional<bool>(true));
    EXPECT_EQ(darkTitleBarFor(1u), std::optional<bool>(false));
    EXPECT_EQ(darkTitleBarFor(2u), std::optional<bool>(false));
}

// The first argument says whether a parent console exists, the second whether a debugger is
// attached.
TEST(DebugConsole, OpensOnlyWithoutParentConsoleUnderADebugger) {
    EXPECT_FALSE(shouldOpenDebugConsole(true, false));
    EXPECT_FALSE(shouldOpenDebugConsole(true, true));
    EXPECT_FALSE(shouldOpenDebugConsole(false, false));
    EXPECT_TRUE(shouldOpenDebugConsole(false, true));
}

TEST(LargeMemoryPages, AddedOnlyWhereTheCLibraryHasTheSettingAndTheUserLeftItOut) {
    struct Case {
        const char* current;
        const char* version;
        // The full new value of the variable, or nullopt when it must be left alone.
        std::optional<std::string> tunables;
    };
    // Versions compare as numbers, major first: 2.35 is the lowest accepted here, and 3.0 passes
    // although its minor is below 35. Text without both parts, such as "2" or "two", gives
    // nullopt. An existing value is kept and the setting added after a colon, unless the setting
    // is already there with whatever value.
    const Case cases[] = {
        {nullptr, "2.36", "glibc.malloc.hugetlb=1"},
        {nullptr, "2.35", "glibc.malloc.hugetlb=1"},
        {nullptr, "3.0", "glibc.malloc.hugetlb=1"},
        {"", "2.36", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "2.36", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", "2.36", std::nullopt},  // the user's choice stands
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", "2.38", std::nullopt},
        {nullptr, "2.34", std::nullopt},
        {nullptr, "1.99", std::nullopt},
        {nullptr, "2", std::nullopt},
        {nullptr, "two", std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tunablesWithLargePages(c.current, c.version), c.tunables)
            << (c.current ? c.current : "(unset)") << " " << (c.version ? c.version : "(none)");
    }
}

}  // namespace
}  // namespace tessaro::host::platform
