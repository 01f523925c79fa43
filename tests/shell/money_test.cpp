/*
 * Checks how amounts of money are written and read, where an amount is a whole number of the
 * currency's minor units and the Currency gives the decimals, the symbol and its side. Amounts are
 * written for people or plainly, and typed text is read back, with nullopt for text that is no
 * acceptable amount. Writing and reading meet in the round trip test, so a new layout in one needs
 * a matching change in the other. The last tests hold the rules for custom currencies.
 */
#include "app/shell/money.h"

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

Currency currency(const char* code, const char* symbol, int decimals, bool symbolAfter = false) {
    return Currency{code, symbol, decimals, symbolAfter};
}

// Two decimals make the amount a number of cents: 123456 is $1,234.56.
const Currency kUsd = currency("USD", "$", 2);

TEST(FormatMoney, LaysOutAmountsWithSymbolAndGrouping) {
    struct Case {
        std::int64_t amount;
        Currency currency;
        const char* formatted;
        const char* plain;
    };
    // The decimals place the point and small amounts are filled up with zeros: 7 with three
    // decimals is 0.007. "CA$" and "A$" are joined to the number although they have several
    // characters, while "Rs" and "KD" get a blank. The sign comes before the symbol. The smallest
    // 64-bit value is included because its magnitude does not fit the signed type, so simply
    // negating it would overflow.
    const Case cases[] = {
        {123456, kUsd, "$1,234.56", "1234.56"},
        {-5, kUsd, "-$0.05", "-0.05"},
        {123456, currency("CAD", "CA$", 2), "CA$1,234.56", "1234.56"},
        {123456, currency("PKR", "Rs", 2), "Rs 1,234.56", "1234.56"},
        {123456, currency("JPY", "\u00a5", 0), "\u00a5123,456", "123456"},
        {123456, currency("NOK", "kr", 2, true), "1,234.56 kr", "1234.56"},
        {1234567, currency("KWD", "KD", 3), "KD 1,234.567", "1234.567"},
        {0, kUsd, "$0.00", "0.00"},
        {0, currency("JPY", "\u00a5", 0), "\u00a50", "0"},
        {100, kUsd, "$1.00", "1.00"},
        {100000000, kUsd, "$1,000,000.00", "1000000.00"},
        {1200, currency("AUD", "A$", 2), "A$12.00", "12.00"},
        {1200, currency("AED", "AED", 2), "AED 12.00", "12.00"},
        {1200, currency("XXX", "", 2), "12.00", "12.00"},
        {1200, currency("XXX", "", 2, true), "12.00 ", "12.00"},
        {-1205, currency("XYZ", "X", 1), "-X120.5", "-120.5"},
        {7, currency("BHD", "BD", 3), "BD 0.007", "0.007"},
        {-999, currency("KRW", "W", 0), "-W999", "-999"},
        // A multi-byte symbol of one character is joined; one of several characters gets a blank.
        {123456, currency("EUR", "\u20ac", 2), "\u20ac1,234.56", "1234.56"},
        {-123456, currency("INR", "\u20b9", 2), "-\u20b91,234.56", "-1234.56"},
        {123456, currency("CZK", "K\u010d", 2, true), "1,234.56 K\u010d", "1234.56"},
        {123456, currency("AED", "\u062f.\u0625", 2), "\u062f.\u0625 1,234.56", "1234.56"},
        {100000000000000, kUsd, "$1,000,000,000,000.00", "1000000000000.00"},
        {std::numeric_limits<std::int64_t>::min(), kUsd, "-$92,233,720,368,547,758.08",
         "-92233720368547758.08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatMoney(c.amount, c.currency), c.formatted) << c.amount << " " << c.currency.symbol;
        EXPECT_EQ(formatMoneyPlain(c.amount, c.currency), c.plain) << c.amount << " " << c.currency.symbol;
        // The text already in the string must survive: the amount is added behind "x,", as when a
        // line is built up field by field.
        std::string appended = "x,";
        appendMoneyPlain(appended, c.amount, c.currency);
        EXPECT_EQ(appended, std::string("x,") + c.plain) << c.amount << " " << c.currency.symbol;
    }
    // Each call switches off one option and leaves the other at its default, which is on: the
    // first result keeps the symbol, the second the grouping.
    EXPECT_EQ(formatMoney(123456, kUsd, {.grouping = false}), "$1234.56");
    EXPECT_EQ(formatMoney(-123456, kUsd, {.symbol = false}), "-1,234.56");
}

TEST(MinorUnitFactor, IsTenToTheDecimalsWithinZeroToThree) {
    // Decimals outside 0 to 3 are brought to the nearer end instead of being refused: 7 gives 1000
    // like 3, and -2 gives 1 like 0.
    const std::pair<int, std::int64_t> cases[] = {{0, 1}, {1, 10}, {2, 100}, {3, 1000}, {7, 1000}, {-2, 1}};
    for (const auto& [decimals, factor] : cases) {
        EXPECT_EQ(minorUnitFactor(currency("X", "X", decimals)), factor) << decimals;
    }
}

TEST(ParseMoney, ReadsTypedAmounts) {
    struct Case {
        const char* text;
        Currency currency;
        std::optional<std::int64_t> expected;
    };
    // The symbol R also occurs inside the code ZAR. Taken out first, it would leave "ZA 12", which
    // is no amount. The reverse case further down has code R and symbol R$, where taking the code
    // first would leave "$12".
    const Currency zar = currency("ZAR", "R", 2);
    // Digits beyond the currency's decimals are rounded, with halves going away from zero: 0.125
    // is 12.5 cents and gives 13, and -0.125 gives -13. The rounding has to work on the decimal
    // digits, since a product of reals can fall just below the half. The largest amount accepted
    // is one million million units, which is 100000000000000 in cents; a single cent more gives
    // nullopt. A comma before three digits groups thousands, so "1,500" is 1500 units while "1,5"
    // is one and a half.
    const Case cases[] = {
        {"  1,234.5  ", kUsd, 123450},
        {"$ 12", kUsd, 1200},
        {"USD12", kUsd, 1200},
        {"USD 12", kUsd, 1200},
        {"-3", kUsd, -300},
        {"-$0.05", kUsd, -5},
        {"$-0.05", kUsd, -5},
        {"+7", kUsd, 700},
        {".5", kUsd, 50},
        {"1e3", kUsd, 100000},
        {"1.005", kUsd, 101},  // 100.5 exactly; the product of reals, 100.49999999999999, rounded down
        {"0.285", kUsd, 29},   // 28.5; in reals 28.499999999999996
        {"0.125", kUsd, 13},
        {"-0.125", kUsd, -13},
        {"-0", kUsd, 0},
        {"12.5", currency("JPY", "\u00a5", 0), 13},
        {"-12.5", currency("JPY", "\u00a5", 0), -13},
        {"\u00a5 1,000", currency("JPY", "\u00a5", 0), 1000},
        {"1.2345", currency("KWD", "KD", 3), 1235},
        // The code goes before the symbol it contains, and a symbol that contains the code goes first.
        {"ZAR 12", zar, 1200},
        {"R 12", zar, 1200},
        {"ZAR R12", zar, 1200},
        {"R$12", currency("R", "R$", 2), 1200},
        {"BRL R$ 12", currency("BRL", "R$", 2), 1200},
        {"1,234.56 K \u010d", currency("CZK", "K \u010d", 2, true), 123456},
        {"\u20b9 1,234.56", currency("INR", "\u20b9", 2), 123456},
        {"1000000000000", kUsd, 100000000000000},
        {"-1,000,000,000,000.00", kUsd, -100000000000000},
        {"1000000000000.01", kUsd, std::nullopt},
        {"1e13", kUsd, std::nullopt},
        {"", kUsd, std::nullopt},
        {"   ", kUsd, std::nullopt},
        {"$", kUsd, std::nullopt},
        {"abc", kUsd, std::nullopt},
        {"12abc", kUsd, std::nullopt},
        {"1.2.3", kUsd, std::nullopt},
        {"--5", kUsd, std::nullopt},
        {"5-", kUsd, std::nullopt},
        {"NaN", kUsd, std::nullopt},
        {"inf", kUsd, std::nullopt},
        {"1e999", kUsd, std::nullopt},
        {"12 EUR", kUsd, std::nullopt},
        // A comma before one or two final digits, with no point in the text, is the decimal mark.
        {"1,5", kUsd, 150},
        {"12,50", kUsd, 1250},
        {"$12,5", kUsd, 1250},
        {"-0,05", kUsd, -5},
        {"12,50 K \u010d", currency("CZK", "K \u010d", 2, true), 1250},
        {"1,500", kUsd, 150000},
        {"1,234.50", kUsd, 123450},
        {"1,234,567", kUsd, 123456700},
        {"1,2345", kUsd, 1234500},
        {"12,", kUsd, 1200},
        {"\u00a5 1,5", currency("JPY", "\u00a5", 0), 2},
        // With both marks the last one is the decimal mark and the other groups thousands; read with the
        // point alone, "1.234,50" was 1.2345.
        {"1.234,50", kUsd, 123450},
        {"$1.234.567,89", kUsd, 123456789},
        {"-1.234,5", kUsd, -123450},
        {"1.234,50 K \u010d", currency("CZK", "K \u010d", 2, true), 123450},
        {"1,234.5,6", kUsd, std::nullopt},
        {"1.5,", kUsd, 150},
    };
    for (const auto& c : cases) EXPECT_EQ(parseMoney(c.text, c.currency), c.expected) << c.text;
}

// Whatever formatMoney writes, with or without grouping and symbol, reads back to the same amount, for every
// amount up to one million million units.
TEST(ParseMoney, ReadsBackEveryFormattedAmount) {
    // The decimals given here are placeholders; the loop below sets them to 0, 1, 2 and 3 in turn.
    // The shapes vary what makes reading hard: symbols that contain the code or are contained in
    // it, an empty symbol, one with a point in it, and symbols behind the amount.
    const Currency shapes[] = {
        currency("USD", "$", 0),
        currency("EUR", "\u20ac", 0),
        currency("INR", "\u20b9", 0),
        currency("CAD", "CA$", 0),
        currency("PKR", "Rs", 0),
        currency("NOK", "kr", 0, true),
        currency("CZK", "K\u010d", 0, true),
        currency("ZAR", "R", 0),
        currency("BRL", "R$", 0),
        currency("R", "R$", 0),
        currency("AED", "AED", 0),
        currency("AED", "\u062f.\u0625", 0),
        currency("XXX", "", 0),
        currency("XXX", "", 0, true),
        currency("PLN", "z\u0142", 0, true),
        currency("KGS", "\u0441\u043e\u043c", 0),
        currency("CHF", "Fr.", 0),
        currency("THB", "\u0e3f", 0, true),
    };
    // The fixed seed makes a failure repeatable. The generator's sequence is laid down by the C++
    // standard and is reduced with plain %, whereas the library's distributions may give other
    // numbers on another platform.
    std::mt19937_64 random(20261217);
    for (int decimals = 0; decimals <= 3; ++decimals) {
        // The limit is counted in units, so in minor units it grows with the decimals: with three
        // decimals it is 1,000,000,000,000,000.
        std::int64_t limit = 1'000'000'000'000;
        for (int i = 0; i < decimals; ++i) limit *= 10;
        // Fixed amounts on both sides of the places where the layout changes, such as 999 and
        // 1000, and the limit itself, which must still be readable.
        std::vector<std::int64_t> amounts = {0,   1,   5,    9,    10,     99,        100,
                                             101, 999, 1000, 1001, 123456, limit - 1, limit};
        for (int i = 0; i < 400; ++i) {
            // Spread over every number of digits, not only the largest.
            std::int64_t bound = 10;
            // Picks the size first and the amount second: with digits at 3 the bound becomes
            // 10,000 and the amount lies between 0 and 9,999. Drawing straight from the whole
            // range would hardly ever give a small amount.
            for (int digits = static_cast<int>(random() % 16); digits > 0 && bound < limit; --digits)
                bound *= 10;
            amounts.push_back(static_cast<std::int64_t>(
                random() % static_cast<std::uint64_t>(bound < limit ? bound : limit)));
        }
        // The shape is a copy, so setting its decimals leaves the constant table alone.
        for (auto shape : shapes) {
            shape.decimals = decimals;
            for (const std::int64_t magnitude : amounts) {
                for (const std::int64_t amount : {magnitude, -magnitude}) {
                    for (const MoneyFormat format : {MoneyFormat{}, MoneyFormat{false, true},
                                                     MoneyFormat{true, false}, MoneyFormat{false, false}}) {
                        const std::string text = formatMoney(amount, shape, format);
                        // ASSERT ends the test at the first mismatch; the loops make over 200,000
                        // round trips, and one broken rule could otherwise report thousands of
                        // failures.
                        ASSERT_EQ(parseMoney(text, shape), amount) << text << " with " << shape.code;
                    }
                }
            }
        }
        // Just above the limit is written but not read back.
        const Currency usd = currency("USD", "$", decimals);
        EXPECT_EQ(parseMoney(formatMoney(limit + 1, usd), usd), std::nullopt) << formatMoney(limit + 1, usd);
        EXPECT_EQ(parseMoney(formatMoney(-limit - 1, usd), usd), std::nullopt)
            << formatMoney(-limit - 1, usd);
    }
}

TEST(CustomCurrency, RefusesCharactersOfAmounts) {
    struct Case {
        const char* code;
        const char* symbol;
        // Holds the message expected for the user, or nullopt when code and symbol are accepted.
        std::optional<std::string> problem;
    };
    const std::string codeProblem = "The currency code may not contain digits, \".\", \",\", \"+\" or \"-\".";
    const std::string symbolProblem =
        "The currency symbol may not contain digits, \".\", \",\", \"+\" or \"-\".";
    // The refused characters are those an amount is written with, so a symbol such as "1F" could
    // not be told from the digits beside it. Blanks around the code do not count, and the single
    // letter left of " C " is treated as no code at all. An empty symbol is accepted, because
    // customCurrency then uses the code.
    const Case cases[] = {
        {"CHF", "Fr", std::nullopt},
        {"chf", "", std::nullopt},
        {"\u20bd\u20bd", "\u20bd", std::nullopt},
        {" C ", "", "Enter a currency code."},
        {"", "$", "Enter a currency code."},
        {"US1", "$", codeProblem},
        {"U.S", "$", codeProblem},
        {"U,S", "$", codeProblem},
        {"U+S", "$", codeProblem},
        {"U-S", "$", codeProblem},
        {"CHF", "Fr.", symbolProblem},
        {"CHF", "1F", symbolProblem},
        {"CHF", "F,", symbolProblem},
        {"CHF", "+F", symbolProblem},
        {"CHF", "F-", symbolProblem},
    };
    for (const auto& c : cases)
        EXPECT_EQ(customCurrencyProblem(c.code, c.symbol), c.problem) << c.code << c.symbol;
}

// A blank symbol is replaced by the trimmed, capitalised code. Capitals work beyond ASCII too, as
// "øre" shows, and 9 decimals are cut to 3, the same upper end as in minorUnitFactor.
TEST(CustomCurrency, TakesTrimmedCapitalCodeAndSymbolOrCode) {
    EXPECT_EQ(customCurrency(" chf ", "  ", 2), currency("CHF", "CHF", 2));
    EXPECT_EQ(customCurrency("eur", " \u20ac ", 0), currency("EUR", "\u20ac", 0));
    EXPECT_EQ(customCurrency("\u00f8re", "kr", 3), currency("\u00d8RE", "kr", 3));
    EXPECT_EQ(customCurrency("abc", "a", 9).decimals, 3);
}

}  // namespace
}  // namespace tessaro
