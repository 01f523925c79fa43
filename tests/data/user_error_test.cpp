/*
 * Checks that a UserError fills its placeholders yet keeps the raw message, and that failureText
 * finds a text for whatever was thrown.
 */
#include "app/data/user_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessaro {
namespace {

TEST(UserError, FillsPlaceholdersInOrder) {
    struct Case {
        const char* message;
        PlaceholderArgs args;
        const char* text;
    };
    // One argument fills all places with its name, and a placeholder without an argument stays as
    // written. In the fourth row "{a}{b}" first becomes "{b}{b}", then "BB".
    const Case cases[] = {
        {"{name} already has fees for {month}.",
         {{"name", "Ann"}, {"month", "2024-05"}},
         "Ann already has fees for 2024-05."},
        {"{name} already has fees for {month}.", {}, "{name} already has fees for {month}."},
        {"{n} and {n}", {{"n", "x"}}, "x and x"},
        {"{a}{b}", {{"a", "{b}"}, {"b", "B"}}, "BB"},  // applied one after another
        {"no placeholder", {{"a", "1"}}, "no placeholder"},
    };
    for (const auto& c : cases) {
        const UserError e(c.message, c.args);
        EXPECT_EQ(e.toString(), c.text);
        EXPECT_STREQ(e.what(), c.text);
        EXPECT_EQ(e.message(), c.message);
    }
}

TEST(FailureText, GivesTheMessageOfAnyThrow) {
    // failureText is called inside the handler, because std::current_exception() is null once the
    // exception is no longer being handled.
    const auto text = [](auto&& thrown) {
        try {
            throw thrown;
        } catch (...) {
            return failureText(std::current_exception());
        }
    };
    EXPECT_EQ(text(std::runtime_error("disk full")), "disk full");
    EXPECT_EQ(text(UserError("{n} left", {{"n", 2}})), "2 left");
    EXPECT_EQ(text(42), "unknown error");
}

}  // namespace
}  // namespace tessaro
