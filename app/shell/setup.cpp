/*
 * Carries the first-run answers between the settings and the setup form. initialSetupChoices reads
 * the stored settings into a SetupChoices, and applySetup writes the edited choices back through
 * applySetupChoices. Functions that take the DataService change its settings first and then call
 * touch for the settings document; a new one that changes settings should keep that pair together.
 */
#include "app/shell/setup.h"

#include "app/data/numbers.h"
#include "app/data/text.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/translate.h"

namespace tessaro {

namespace {

// Held in English because stored settings are compared with these texts; tr translates them only
// at the moment they are stored.
constexpr std::string_view kDefaultSchoolName = l10n::noop("My School");
constexpr std::string_view kDefaultReceiptFooter = l10n::noop("Thank you.");
// The amount the currency button shows, in minor units.
constexpr std::int64_t kCurrencySampleAmount = 123450;

Currency builtIn(std::string code, std::string symbol, int decimals = 2) {
    return Currency{std::move(code), std::move(symbol), decimals, false};
}

}  // namespace

const std::array<Currency, 20> kBuiltInCurrencies{
    builtIn("USD", "$"),   builtIn("EUR", "€"),   builtIn("GBP", "£"),     builtIn("CAD", "CA$"),
    builtIn("AUD", "A$"),  builtIn("INR", "₹"),   builtIn("PKR", "Rs"),    builtIn("BDT", "৳"),
    builtIn("AED", "AED"), builtIn("SAR", "SAR"), builtIn("NGN", "₦"),     builtIn("KES", "KSh"),
    builtIn("ZAR", "R"),   builtIn("PHP", "₱"),   builtIn("IDR", "Rp", 0), builtIn("MYR", "RM"),
    builtIn("TRY", "₺"),   builtIn("BRL", "R$"),  builtIn("MXN", "MX$"),   builtIn("JPY", "¥", 0),
};

// Only the English default counts as unset. Once a translated default has been stored, it comes
// back like a name the user typed.
std::string setupSchoolNameText(const Settings& settings) {
    return settings.storeName == kDefaultSchoolName ? std::string() : settings.storeName;
}

// Tax mode, tax rate and the examples choice keep the defaults of SetupChoices, even if the
// settings hold other tax values.
SetupChoices initialSetupChoices(const Settings& settings) {
    SetupChoices choices;
    choices.schoolName = setupSchoolNameText(settings);
    choices.currency = settings.currency;
    return choices;
}

std::optional<double> parseTaxRate(std::string_view text) {
    std::string digits;
    for (char c : trimText(text)) {
        // Signs are dropped wherever they stand, after the outer trim, so " 12.5 % " reaches the
        // number parser as "12.5 " with a blank at its end.
        if (c != '%') digits += c;
    }
    const std::optional<double> rate = parseTypedNumber(digits, LoneComma::decimal);
    if (!rate || *rate < 0 || *rate > 100) return std::nullopt;
    return rate;
}

// Does not act on addExamples; that choice stays with the caller.
void applySetupChoices(Settings& settings, const SetupChoices& choices) {
    const std::string_view name = trimText(choices.schoolName);
    settings.storeName = name.empty() ? l10n::tr(kDefaultSchoolName) : std::string(name);
    settings.currency = choices.currency;
    settings.taxMode = choices.taxMode;
    settings.defaultTaxRate = choices.taxRate;
    // A message the user has edited differs from the English default and is left alone, as is one
    // already translated by an earlier run.
    if (settings.receiptFooter == kDefaultReceiptFooter)
        settings.receiptFooter = l10n::tr(kDefaultReceiptFooter);
    settings.setupDone = true;
}

void applySetup(DataService& service, const SetupChoices& choices) {
    applySetupChoices(service.data().settings, choices);
    service.touch(DocRef::of(DocRef::Kind::settings));
}

void chooseLanguage(DataService& service, const std::string& code) {
    service.data().settings.language = code;
    service.touch(DocRef::of(DocRef::Kind::settings));
}

// The sample is a fixed count of minor units, so a currency without decimals shows 123450 whole
// units instead of 1234.50.
std::string setupCurrencyLabel(const Currency& currency) {
    // Isolated, so that in a right-to-left label the code comes first and the sample stays whole in its
    // brackets.
    return l10n::tr("Currency: {code}  ({n})", {{"code", isolateLtr(currency.code)},
                                                {"n", isolatedMoney(kCurrencySampleAmount, currency)}});
}

}  // namespace tessaro
