#include "app/data/ids.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string_view>

namespace tessaro {
namespace {

TEST(NewId, HasTenCharactersFromTheAlphabet) {
    const std::string_view alphabet(kIdAlphabet);
    for (int i = 0; i < 1000; ++i) {
        const std::string id = newId();
        ASSERT_EQ(id.size(), 10u);
        for (char c : id) ASSERT_NE(alphabet.find(c), std::string_view::npos) << id;
    }
}

TEST(NewId, UsesEveryCharacterAndRarelyRepeats) {
    std::array<int, 36> counts{};
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string id = newId();
        seen.insert(id);
        for (char c : id) ++counts[std::string_view(kIdAlphabet).find(c)];
    }
    EXPECT_EQ(seen.size(), 2000u);
    // 20,000 draws over 36 characters: about 556 each. Wide bounds: this catches a stuck or truncated
    // alphabet, not a subtle bias.
    for (int n : counts) {
        EXPECT_GT(n, 400);
        EXPECT_LT(n, 720);
    }
}

}  // namespace
}  // namespace tessaro
