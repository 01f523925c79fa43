/*
 * Checks how typed settings are parsed and how stored ones become display text, from the tax rate
 * and the low stock level to the currency sample and the backup file name. The tests call the
 * functions directly with plain values.
 */
#include "app/shell/settings_rules.h"

#include <gtest/gtest.h>

#include "app/shell/setup.h"

namespace tessaro {
namespace {

TEST(SettingsRules, TypedNumbersAreStoredOnlyWithinTheirRange) {
    struct Case {
        const char* typed;
        std::optional<double> taxRate;
        std::optional<double> lowStock;
    };
    // Both parsers get the same text because their rules differ: only the tax rate takes a percent
    // sign, and 101 is past the rate's end at 100 but still a valid stock level. In "7,5" the
    // comma is a decimal point for both.
    const Case cases[] = {
        {"7.5", 7.5, 7.5},
        {"7.5%", 7.5, std::nullopt},
        {"7,5", 7.5, 7.5},
        {"1,000.5", std::nullopt, 1000.5},  // a comma grouping thousands, as in typed amounts
        {" 0 ", 0.0, 0.0},
        {"100", 100.0, 100.0},
        {"101", std::nullopt, 101.0},
        {"-1", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseTaxRate(c.typed), c.taxRate) << c.typed;
        EXPECT_EQ(parseLowStockLevel(c.typed), c.lowStock) << c.typed;
    }
}

TEST(SettingsRules, AnEmptySchoolNameBecomesTheDefault) {
    EXPECT_EQ(schoolNameOrDefault("  Hill View "), "Hill View");
    EXPECT_EQ(schoolNameOrDefault("   "), "My School");
}

TEST(SettingsRules, AnAddressShowsOnOneLine) {
    EXPECT_EQ(addressOnOneLine("12 Hill Road\nNorth Town"), "12 Hill Road, North Town");
    // "\r\n" counts as one line break, so this text gives two separators and not three.
    EXPECT_EQ(addressOnOneLine("A\r\nB\rC"), "A, B, C");
    EXPECT_EQ(addressOnOneLine(""), "");
}

TEST(SettingsRules, TheCurrencyRowShowsASampleAmount) {
    // Both samples show the digits 123456; the currency's decimals decide where the point falls,
    // giving 1,234.56 with 2 and 123,456 with 0.
    EXPECT_EQ(currencyRowText(Currency{"USD", "$", 2, false}), "USD ($1,234.56)");
    EXPECT_EQ(currencyRowText(Currency{"JPY", "¥", 0, false}), "JPY (¥123,456)");
}

TEST(SettingsRules, OtherDecimalsAreQuestionedOnlyWhenThereArePrices) {
    const Currency usd{"USD", "$", 2, false};
    const Currency eur{"EUR", "€", 2, false};
    const Currency jpy{"JPY", "¥", 0, false};
    // The warning needs both saved prices and different decimals; EUR and USD both use 2, so that
    // pair gives none.
    EXPECT_EQ(currencyDecimalsWarning(jpy, usd, true),
              "JPY uses 0 decimals and USD uses 2. Saved prices are not converted, so check your prices "
              "afterwards.");
    EXPECT_EQ(currencyDecimalsWarning(jpy, usd, false), std::nullopt);
    EXPECT_EQ(currencyDecimalsWarning(eur, usd, true), std::nullopt);
}

TEST(SettingsRules, TheBackupNameCarriesTheDay) {
    // Month and day are padded to two digits, and a minute before midnight still belongs to the
    // same day.
    EXPECT_EQ(backupFileName(LocalTime{2025, 3, 7, 23, 59, 0, 0}), "tessaro-backup-2025-03-07.json");
    EXPECT_EQ(backupFileName(LocalTime::date(2025, 12, 25)), "tessaro-backup-2025-12-25.json");
}

}  // namespace
}  // namespace tessaro
