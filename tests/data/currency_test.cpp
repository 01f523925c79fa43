/*
 * Checks that a currency read from JSON takes the default for an absent or null member, keeps its
 * decimals within limits and refuses a member of the wrong type, and that writing gives a fixed
 * key order.
 */
#include "app/data/currency.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(CurrencyJson, ReadsStrictlyWithDefaultsAndLimits) {
    struct Case {
        const char* stored;
        Currency expected;
    };
    // A fraction is cut, not rounded (2.7 gives 2), and decimals out of range move to the nearest
    // limit: 5 gives 3 and -1 gives 0.
    const Case cases[] = {
        {"{}", kDefaultCurrency},
        {R"({"code":"PKR","symbol":"Rs","decimals":0,"symbolAfter":true})", {"PKR", "Rs", 0, true}},
        {R"({"decimals":5})", {"USD", "$", 3, false}},
        {R"({"decimals":2.7})", {"USD", "$", 2, false}},
        {R"({"decimals":-1})", {"USD", "$", 0, false}},
        {R"({"code":null,"decimals":null})", kDefaultCurrency},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::fromJson(parseJson(c.stored)), c.expected) << c.stored;

    const char* refused[] = {R"({"decimals":"2"})", R"({"code":5})", R"({"symbol":true})",
                             R"({"symbolAfter":1})"};
    for (const char* stored : refused)
        EXPECT_THROW(Currency::fromJson(parseJson(stored)), JsonError) << stored;
}

TEST(CurrencyJson, WritesKeysInOrderAndReadsBack) {
    const Currency c{"EUR", "\xe2\x82\xac", 2, true};
    EXPECT_EQ(encodeJson(c.toJson()),
              "{\"code\":\"EUR\",\"symbol\":\"\xe2\x82\xac\",\"decimals\":2,\"symbolAfter\":true}");
    EXPECT_EQ(Currency::fromJson(c.toJson()), c);
}

}  // namespace
}  // namespace tessaro
