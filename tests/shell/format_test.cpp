/*
 * Checks how numbers, dates and months are turned into text. The number tests cover rounding, ties
 * and the sign of zero; the date tests add the catalogue, which translates month names and the
 * pattern that joins date and time. Loading a language changes state shared by the whole process,
 * so the date tests use a fixture that returns to English.
 */
#include "app/shell/format.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/shell/translate.h"

namespace tessaro {
namespace {

// Trailing zeros are dropped after rounding, so 2.9996 becomes "3". Ties go away from zero, and a
// negative value that rounds to zero loses its sign.
TEST(FormatNumber, WholeOrUpToThreeDecimalsWithoutMinusZero) {
    const std::pair<double, const char*> cases[] = {
        {3.0, "3"},
        {-2.0, "-2"},
        {1.0, "1"},
        {2.5, "2.5"},
        {0.125, "0.125"},
        {2.0004, "2"},
        {1.23456, "1.235"},
        {0.1 + 0.2, "0.3"},
        {0.0005, "0.001"},
        {-0.0005, "-0.001"},
        {1.0005, "1.001"},
        {2.9996, "3"},
        {-2.9996, "-3"},
        {-0.0, "0"},
        {-0.0004, "0"},
        {1e-7, "0"},
        {1e20, "100000000000000000000"},
        {-12.5, "-12.5"},
        {1234567.25, "1234567.25"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(formatNumber(x), text) << x;
}

// Only a value that is whole before rounding loses its decimal: 3.0 gives "3", but 2.04 gives
// "2.0" and 9.96 gives "10.0".
TEST(FormatOneDecimal, WholeOrExactlyOneDecimalTiesAwayFromZero) {
    const std::pair<double, const char*> cases[] = {
        {3.0, "3"},       {12.34, "12.3"}, {2.04, "2.0"},    {6.25, "6.3"},  {-6.25, "-6.3"},
        {0.15, "0.2"},    {0.05, "0.1"},   {-0.05, "-0.1"},  {-0.04, "0.0"}, {9.96, "10.0"},
        {-9.96, "-10.0"}, {-0.0, "0"},     {99.95, "100.0"}, {1e-9, "0.0"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(formatOneDecimal(x), text) << x;
}

// 2.675 is held in binary as slightly less than that, so rounding the stored value would give
// 2.67. Rounding its shortest decimal form gives 2.68. A negative number of decimals counts as 0.
TEST(FormatFixed, RoundsTheShortestDecimalFormAndNamesNonFiniteValues) {
    struct Case {
        double x;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {999.995, 2, "1000.00"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {-0.4, 0, "0"},
        {1.5, 3, "1.500"},
        {123.0, 0, "123"},
        {1e-5, 3, "0.000"},
        {-1e-5, 3, "0.000"},
        {9.9999, 3, "10.000"},
        {5.0, -1, "5"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "NaN"},
        {std::numeric_limits<double>::infinity(), 1, "Infinity"},
        {-std::numeric_limits<double>::infinity(), 1, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFixed(c.x, c.decimals), c.text) << c.x << " " << c.decimals;
}

// The minus sign counts as one of the two characters, so -5 gets no zero.
TEST(Pad2, AtLeastTwoDigits) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00"}, {7, "07"}, {12, "12"}, {123, "123"}, {-5, "-5"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(pad2(n), text) << n;
}

class DateTexts : public ::testing::Test {
  protected:
    void TearDown() override { l10n::loadLanguage("en", {}); }

    static void loadFrench() {
        l10n::loadLanguage("fr", [](std::string_view) -> std::optional<std::string> {
            return R"({"Mar":"mars","Dec":"d\u00e9c.","March":"mars","December":"d\u00e9cembre","January":""})";
        });
    }
};

TEST_F(DateTexts, DateTimeAndDateTime) {
    const LocalTime t{2024, 3, 5, 9, 5, 7, 123456};
    EXPECT_EQ(formatDate(t), "5 Mar 2024");
    EXPECT_EQ(formatTime(t), "09:05");
    EXPECT_EQ(formatDateTime(t), "5 Mar 2024, 09:05");
    const LocalTime late{1999, 12, 31, 23, 59};
    EXPECT_EQ(formatDateTime(late), "31 Dec 1999, 23:59");
    EXPECT_EQ(formatDateTime(LocalTime{2025, 1, 10, 0, 0}), "10 Jan 2025, 00:00");
}

// A month above 12 becomes December; 0 or text that is no number becomes January. Keys without
// exactly one dash come back unchanged. The year is copied without a check, so "-07" gives "July "
// with nothing after the space.
TEST_F(DateTexts, MonthLabels) {
    const std::pair<const char*, const char*> cases[] = {
        {"2024-03", "March 2024"},
        {"2024-13", "December 2024"},
        {"2024-xx", "January 2024"},
        {"2024-00", "January 2024"},
        {"2024-", "January 2024"},
        {"2024-+2", "February 2024"},
        {"2024", "2024"},
        {"2024-03-01", "2024-03-01"},
        {"", ""},
        {"-07", "July "},
        {"0099-11", "November 0099"},
    };
    for (const auto& [key, label] : cases) EXPECT_EQ(monthLabel(key), label) << key;
}

TEST_F(DateTexts, MonthNamesGoThroughTheCatalogue) {
    loadFrench();
    EXPECT_EQ(formatDate(LocalTime{2024, 3, 5}), "5 mars 2024");
    EXPECT_EQ(formatDateTime(LocalTime{2024, 12, 1, 8, 30}), "1 d\u00e9c. 2024, 08:30");
    EXPECT_EQ(formatDate(LocalTime{2024, 4, 5}), "5 Apr 2024");  // missing from the catalogue
    EXPECT_EQ(monthLabel("2024-03"), "mars 2024");
    EXPECT_EQ(monthLabel("2024-13"), "d\u00e9cembre 2024");
    EXPECT_EQ(monthLabel("2024-01"), "January 2024");  // an empty translation stays English
}

// The Arabic receipt showed the month first and the day after the time, with a Latin comma between.
TEST_F(DateTexts, ArabicJoinsTheDateAndTimeWithItsCommaAndEachDateIsIsolated) {
    // The pattern "{date}, {time}" is itself a key of the catalogue, which lets the translation
    // replace the comma by the Arabic one, U+060C.
    l10n::loadLanguage("ar", [](std::string_view) -> std::optional<std::string> {
        return R"({"Dec":"\u062f\u064a\u0633\u0645\u0628\u0631","{date}, {time}":"{date}\u060c {time}"})";
    });
    const LocalTime t{2026, 12, 18, 5, 23};
    EXPECT_EQ(formatDateTime(t), "18 \u062f\u064a\u0633\u0645\u0628\u0631 2026\u060c 05:23");
    // First-strong: the translated month decides, so the day stands first in the reader's order.
    EXPECT_EQ(isolatedDateTime(t), "\u2068" + formatDateTime(t) + "\u2069");
    EXPECT_EQ(isolatedDate(t), "\u2068" + formatDate(t) + "\u2069");
    // The isolating marks are added in English as well, not only in right-to-left languages.
    l10n::loadLanguage("en", {});
    EXPECT_EQ(isolatedDateTime(t), "\u206818 Dec 2026, 05:23\u2069");
}

}  // namespace
}  // namespace tessaro
