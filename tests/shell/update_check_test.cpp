/*
 * Checks the path from a version file's answer to the decision that an update exists: the body is
 * trimmed and parsed, then compared with the running version, 1.0.2. Further tests cover the
 * addresses that are asked and the cache that lets several callers share one lookup. Nothing here
 * goes to the network, as responses are passed in as plain values and the fetch is a lambda.
 */
#include "app/shell/update_check.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(UpdateCheck, IsNewerVersionThanOneZeroTwo) {
    struct Case {
        const char* remote;
        bool newer;
    };
    // Parts are compared as numbers, so 1.0.10 is newer than 1.0.2 although it sorts earlier as
    // text. Short versions are filled up with zeros: 1.1 counts as 1.1.0. What follows a plus sign
    // does not count.
    const Case cases[] = {
        {"1.0.3", true},    {"1.0.2", false},  {"1.0.2+9", false}, {"1.0.1", false},
        {"1.1", true},      {"2", true},       {"1.0.10", true},   {"v1.0.3", false},
        {"", false},        {"0.9.9", false},  {"1..3", true},  // a missing part reads 0: 1.0.3
        {"1.0.2.9", false}, {"1.0.3.0", true},                  // only the first three parts count
    };
    EXPECT_EQ(appVersion(), "1.0.2");
    for (const Case& c : cases) EXPECT_EQ(isNewerVersion(c.remote), c.newer) << c.remote;
}

TEST(UpdateCheck, OnlyAVersionBodyNamesAVersion) {
    struct Case {
        std::string body;
        std::optional<std::string> version;
    };
    // The limit of 64 bytes applies to the body as received: 61 spaces and "1.3" make 64 and pass,
    // while one more space fails although the trimmed text is the same.
    const Case cases[] = {
        {"1.0.3\n", "1.0.3"},
        {"  \r\n2\t", "2"},
        {"1.1", "1.1"},
        {"1.0.2+9", "1.0.2+9"},
        {"1.0.3+build7", "1.0.3+build7"},
        {"1.2.3.4", "1.2.3.4"},  // read by its first three parts
        {"1.2.3.", std::nullopt},
        {"1.0.", std::nullopt},
        {".1", std::nullopt},
        {"1.0.3+", std::nullopt},
        {"1.0.3+a+b", std::nullopt},
        {"v1.0.3", std::nullopt},
        {"<b>1.0.3</b>", std::nullopt},  // rich text
        {"<html><body>Not found</body></html>", std::nullopt},
        {"1.0.3 beta", std::nullopt},
        {"", std::nullopt},
        {std::string(62, ' ') + "1.3", std::nullopt},  // 65 bytes before trimming
        {std::string(61, ' ') + "1.3", "1.3"},         // 64 bytes
    };
    for (const Case& c : cases) EXPECT_EQ(versionFromBody(c.body), c.version) << c.body;
}

TEST(UpdateCheck, AResponseGivesAVersionOnlyWhenOkAndNewer) {
    EXPECT_EQ(newerVersionFromResponse(200, "1.0.3\n"), "1.0.3");
    EXPECT_EQ(newerVersionFromResponse(404, "1.0.3"), std::nullopt);
    EXPECT_EQ(newerVersionFromResponse(200, "1.0.2"), std::nullopt);
    EXPECT_EQ(newerVersionFromResponse(200, "<i>9.9.9</i>"), std::nullopt);
}

TEST(UpdateCheck, AddressesLieUnderTheDownloadsFolderOverHttps) {
    const std::string folder(downloadsAddress());
    EXPECT_EQ(folder.rfind("https://", 0), 0u);
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(versionFileAddress(), folder + "tessaro.version");
    EXPECT_EQ(installerAddress(), folder + "tessaro-setup.exe");
}

TEST(UpdateCheck, TheLookupRunsOncePerKeyAndShareItsResult) {
    LatestVersionCache cache;
    int fetches = 0;
    LatestVersionCache::Callback pending;
    // The fetch only stores its callback, which keeps the lookup open until the test calls
    // pending. That lets a second request arrive while the first is still under way.
    const LatestVersionCache::Fetch fetch = [&](LatestVersionCache::Callback done) {
        ++fetches;
        pending = std::move(done);
    };
    std::vector<LatestVersionCache::Result> got;
    const auto record = [&](const LatestVersionCache::Result& r) { got.push_back(r); };
    cache.request("tessaro", fetch, record);
    cache.request("tessaro", fetch, record);
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(cache.finished("tessaro"), std::nullopt);
    pending(std::string("1.0.3"));
    // Both waiting callers get the one result, each exactly once.
    EXPECT_EQ(got, (std::vector<LatestVersionCache::Result>{"1.0.3", "1.0.3"}));
    cache.request("tessaro", fetch, record);  // at once, without a new fetch
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(got.size(), 3u);

    // A failed lookup is final for the run too.
    cache.request("other", fetch, record);
    pending(std::nullopt);
    cache.request("other", fetch, record);
    EXPECT_EQ(fetches, 2);
    ASSERT_TRUE(cache.finished("other").has_value());
    // Two optionals are nested here: the outer one says that the lookup has ended, the inner one
    // that it brought no version.
    EXPECT_EQ(*cache.finished("other"), std::nullopt);
}

}  // namespace
}  // namespace tessaro
