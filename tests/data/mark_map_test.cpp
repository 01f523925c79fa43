#include "app/data/mark_map.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// Whatever order marks are put in, they stand in id order, once per id, as in an ordered map.
TEST(MarkMap, KeepsOneMarkPerIdInIdOrder) {
    MarkMap marks;
    std::map<std::string, Mark> expected;
    const std::vector<std::pair<std::string, Mark>> puts = {{"s2", Mark::absent},
                                                            {"s1", Mark::late},
                                                            {"s3", Mark::leave},
                                                            {"s2", Mark::present},
                                                            {"s0", Mark::absent}};
    for (const auto& [id, mark] : puts) {
        marks.insert_or_assign(id, mark);
        expected.insert_or_assign(id, mark);
    }
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks.begin()->first, "s0");
    EXPECT_EQ(marks.at("s2"), Mark::present);
    EXPECT_THROW(marks.at("s9"), std::out_of_range);
}

TEST(MarkMap, LooksUpAddsAndRemovesAsAMap) {
    MarkMap marks{{"s1", Mark::absent}};
    EXPECT_FALSE(marks.emplace("s1", Mark::late).second);  // an existing mark stays
    EXPECT_EQ(marks.at("s1"), Mark::absent);
    EXPECT_EQ(marks["s4"], Mark::present);  // a new entry takes the first mark, as a map's default
    EXPECT_TRUE(marks.contains("s4"));
    EXPECT_EQ(marks.count("s5"), 0u);
    EXPECT_EQ(marks.find("s5"), marks.end());
    EXPECT_EQ(marks.erase("s1"), 1u);
    EXPECT_EQ(marks.erase("s1"), 0u);
    EXPECT_EQ(marks, (std::map<std::string, Mark>{{"s4", Mark::present}}));
    EXPECT_EQ(MarkMap(std::map<std::string, Mark>{{"b", Mark::late}, {"a", Mark::leave}}),
              (MarkMap{{"a", Mark::leave}, {"b", Mark::late}}));
}

}  // namespace
}  // namespace tessaro
