/*
 * Checks which folder is chosen as the parent of the application's data for each platform, using
 * made-up environment variables.
 */
#include "app/shell/data_location.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// On xdg, only an absolute XDG_DATA_HOME is used; if it is unset, empty or relative, .local/share
// under HOME takes over. Windows looks at APPDATA alone. When nothing usable is set the path is
// empty.
TEST(ApplicationDataParent, FollowsThePlatformsFolders) {
    struct Case {
        DataPlatform platform;
        std::optional<std::string> xdg, home, appdata;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {DataPlatform::xdg, "/x/data", "/home/a", {}, "/x/data/norvane/Velmora"},
        {DataPlatform::xdg, {}, "/home/a", {}, "/home/a/.local/share/norvane/Velmora"},
        {DataPlatform::xdg, "", "/home/a", {}, "/home/a/.local/share/norvane/Velmora"},
        {DataPlatform::xdg, "relative/dir", "/home/a", {}, "/home/a/.local/share/norvane/Velmora"},
        {DataPlatform::xdg, {}, {}, "/ignored", ""},
        {DataPlatform::windows, "/x", "/home/a", "/users/a/roaming", "/users/a/roaming/norvane/Velmora"},
        {DataPlatform::windows, "/x", "/home/a", {}, ""},
    };
    for (const auto& c : cases) {
        // Stands in for the real environment, so the result doesn't depend on the machine that
        // runs the test.
        const EnvironmentReader env = [&c](std::string_view name) -> std::optional<std::string> {
            if (name == "XDG_DATA_HOME") return c.xdg;
            if (name == "HOME") return c.home;
            if (name == "APPDATA") return c.appdata;
            return std::nullopt;
        };
        EXPECT_EQ(applicationDataParent(c.platform, env, "norvane", "Velmora"), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace tessaro
