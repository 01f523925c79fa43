/*
 * Covers the setup from its starting values to the stored result. initialSetupChoices derives the
 * choices from Settings, parseTaxRate reads a typed rate, and applySetupChoices writes the answers
 * back and sets setupDone. The default texts depend on the loaded language, which outlives a test,
 * so the tests that apply choices share a fixture that returns to English.
 */
#include "app/shell/setup.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/shell/translate.h"

namespace tessaro {
namespace {

TEST(ParseTaxRate, ReadsPercentsFromZeroToAHundred) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // An expected value of {} means no value. The percent sign may stand on either side of the
    // number, both 0 and 100 are allowed, and a value that overflows, such as 1e999, is refused.
    const Case cases[] = {
        {"12%", 12},  {"12 %", 12},  {"  12  ", 12}, {"%7.5", 7.5}, {"0", 0},
        {"100", 100}, {"100.5", {}}, {"-1", {}},     {"abc", {}},   {"NaN", {}},
        {"", {}},     {"%", {}},     {"1e999", {}},  {"1,5", 1.5},  {"1e1", 10},
    };
    for (const auto& c : cases) EXPECT_EQ(parseTaxRate(c.text), c.expected) << c.text;
}

TEST(SetupChoices, StartFromTheStoredNameAndCurrencyButNotTheStoredTax) {
    Settings settings;
    EXPECT_EQ(setupSchoolNameText(settings), "");
    settings.storeName = "Hill View";
    // The tests pick currencies by position (0 is USD, 5 is INR, 19 is JPY), so reordering the
    // table breaks them.
    settings.currency = kBuiltInCurrencies[19];
    settings.taxMode = TaxMode::inclusive;
    settings.defaultTaxRate = 16;
    const SetupChoices choices = initialSetupChoices(settings);
    EXPECT_EQ(choices.schoolName, "Hill View");
    EXPECT_EQ(choices.currency.code, "JPY");
    // The stored tax, inclusive at 16, is deliberately not carried over: the choices start at
    // exclusive and 0.
    EXPECT_EQ(choices.taxMode, TaxMode::exclusive);
    EXPECT_EQ(choices.taxRate, 0);
}

class ApplySetup : public ::testing::Test {
  protected:
    // Runs after a failed test as well, so French cannot leak into the next one.
    void TearDown() override { l10n::loadLanguage("en", {}); }
    static void loadFrench() {
        l10n::loadLanguage("fr", [](std::string_view) -> std::optional<std::string> {
            return R"({"My School": "Mon école", "Thank you.": "Merci."})";
        });
    }
};

TEST_F(ApplySetup, StoresTheAnswersAndMarksTheSetupDone) {
    Settings settings;
    SetupChoices choices{"  Hill View  ", kBuiltInCurrencies[5], TaxMode::inclusive, 7.5};
    applySetupChoices(settings, choices);
    EXPECT_EQ(settings.storeName, "Hill View");
    EXPECT_EQ(settings.currency.code, "INR");
    EXPECT_EQ(settings.taxMode, TaxMode::inclusive);
    EXPECT_EQ(settings.defaultTaxRate, 7.5);
    EXPECT_EQ(settings.receiptFooter, "Thank you.");
    EXPECT_TRUE(settings.setupDone);
}

TEST_F(ApplySetup, TranslatesTheDefaultNameAndUntouchedFooterOnly) {
    loadFrench();
    // A name of blanks only counts as empty, just like "", and takes the translated default.
    for (const char* blank : {"", "   "}) {
        Settings settings;
        applySetupChoices(settings, SetupChoices{blank, kDefaultCurrency, TaxMode::exclusive, 0});
        EXPECT_EQ(settings.storeName, "Mon école");
        EXPECT_EQ(settings.receiptFooter, "Merci.");
    }
    // A footer that was already changed stays as it is, whatever the language.
    Settings changed;
    changed.receiptFooter = "Come again";
    applySetupChoices(changed, SetupChoices{"X", kDefaultCurrency, TaxMode::exclusive, 0});
    EXPECT_EQ(changed.receiptFooter, "Come again");
}

TEST(SetupCurrencyLabel, ShowsTheCodeAndASampleAmount) {
    // The isolate marks keep the code and the amount reading left to right inside a right-to-left
    // line. Both samples use the digits 123450.
    EXPECT_EQ(setupCurrencyLabel(kBuiltInCurrencies[0]),
              "Currency: \u2066USD\u2069  (\u2066$1,234.50\u2069)");
    EXPECT_EQ(setupCurrencyLabel(kBuiltInCurrencies[19]),
              "Currency: \u2066JPY\u2069  (\u2066¥123,450\u2069)");
}

TEST(BuiltInCurrencies, AreTheOfferedTwentyWithTheirDecimals) {
    EXPECT_EQ(kBuiltInCurrencies.front().code, "USD");
    for (const Currency& c : kBuiltInCurrencies) {
        EXPECT_FALSE(c.symbolAfter) << c.code;
        // The || binds tighter than the ?:, so IDR and JPY both expect 0 and the others 2.
        EXPECT_EQ(c.decimals, c.code == "IDR" || c.code == "JPY" ? 0 : 2) << c.code;
    }
}

}  // namespace
}  // namespace tessaro
