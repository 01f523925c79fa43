/*
 * Checks how typed text becomes a number, or is refused. Each test walks a table of typed texts
 * with the result they must give, where nullopt stands for a refusal, and a failure prints the
 * text that caused it.
 */
#include "app/data/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tessaro {
namespace {

TEST(ParseNumbers, TakeUnicodeWhiteSpaceAroundTheNumberOnly) {
    struct Case {
        const char* typed;
        std::optional<std::int64_t> whole;
        std::optional<double> real;
    };
    // Some literals are split after a hex escape because the escape would take in a following hex
    // digit: \xa0 and 7 would be read as one value.
    const Case cases[] = {
        {" \t-12\n", -12, -12.0},
        {"\xc2\xa0"
         "7\xe2\x80\xaf",
         7, 7.0},  // no-break spaces, as pasted from formatted figures
        {"\xe3\x80\x80"
         "2.5",
         std::nullopt, 2.5},
        {"1 000", std::nullopt, std::nullopt},
        {"1\xc2\xa0"
         "000",
         std::nullopt, std::nullopt},
        {"\xc2\xa0", std::nullopt, std::nullopt},
        {"\xff"
         "5",
         std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseWholeNumber(c.typed), c.whole) << c.typed;
        EXPECT_EQ(parseReal(c.typed), c.real) << c.typed;
    }
}

TEST(ParseQuantity, AcceptsTypedQuantities) {
    struct Case {
        const char* typed;
        std::optional<double> expected;
    };
    // 1.23456 is rounded to 1.235 and 0.0005 to 0.001. A typed 0 is refused, yet 0.0004 is
    // accepted and gives 0.0.
    const Case cases[] = {
        {"1,5", 1.5},
        {"1,000", 1.0},
        {"  2.25  ", 2.25},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"1000000", 1000000.0},
        {"1000000.5", std::nullopt},
        {"0.0004", 0.0},
        {"1.23456", 1.235},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"0.0005", 0.001},
        {"2.0005", 2.001},
        {"NaN", std::nullopt},
        {"1e3", 1000.0},
        {"1,2,3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseQuantity(c.typed), c.expected) << c.typed;
}

// A lone comma is the decimal mark, but with a point or a second comma the text is refused.
TEST(ParseTypedDecimal, ReadsADecimalCommaAsAPoint) {
    const struct {
        const char* typed;
        std::optional<double> expected;
    } cases[] = {
        {"1,5", 1.5},       {" 12.25 ", 12.25},        {"7", 7.0},
        {"-0,5", -0.5},     {"1,000.5", std::nullopt}, {"1,2,3", std::nullopt},
        {"", std::nullopt}, {"x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseTypedDecimal(c.typed), c.expected) << c.typed;
}

}  // namespace
}  // namespace tessaro
