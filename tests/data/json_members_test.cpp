/*
 * Splits the text of a JSON object into pairs of decoded key and raw value text, and gives nothing
 * for other input.
 */
#include "app/data/json_members.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(RawObjectMembers, SplitsAnObjectIntoRawValues) {
    const auto members = rawObjectMembers(
        " {\"a\" : [1, {\"x\": \"]}\"}] ,\"b\":\"t\\\"}\",\"c\":-1.5e3,\"\\u0064\":{}, \"e\":null }\n");
    ASSERT_TRUE(members);
    const RawMembers expected = {
        {"a", "[1, {\"x\": \"]}\"}]"}, {"b", "\"t\\\"}\""}, {"c", "-1.5e3"}, {"d", "{}"}, {"e", "null"}};
    EXPECT_EQ(*members, expected);
}

TEST(RawObjectMembers, RepeatedKeyKeepsFirstPlaceAndLastValue) {
    const auto members = rawObjectMembers(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(members);
    EXPECT_EQ(*members, (RawMembers{{"a", "3"}, {"b", "2"}}));
}

TEST(RawObjectMembers, RefusesWhatIsNotAnObject) {
    // An empty object is a valid answer with no members, distinct from nullopt.
    EXPECT_EQ(rawObjectMembers("{}"), RawMembers{});
    const char* refused[] = {
        "",           "[]",          "\"x\"", "{",          "{\"a\"}",     "{\"a\":}",
        "{\"a\":1,}", "{\"a\":1} x", "{a:1}", "{\"a\":[1}", "{\"a\":\"1}", "{\"a\":1 \"b\":2}",
        "{} {}",
    };
    for (const char* text : refused) EXPECT_EQ(rawObjectMembers(text), std::nullopt) << text;
}

}  // namespace
}  // namespace tessaro
