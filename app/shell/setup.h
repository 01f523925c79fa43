#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/currency.h"
#include "app/data/data_service.h"
#include "app/data/enums.h"
#include "app/data/money_records.h"

namespace tessaro {

// The currencies offered as chips by the currency chooser, in their order; none has the symbol after.
extern const std::array<Currency, 20> kBuiltInCurrencies;

// The decimals a typed currency may have, as the chooser offers them ("0 dp", "2 dp", "3 dp"; not
// translated).
inline constexpr std::array<int, 3> kCustomCurrencyDecimals{0, 2, 3};
inline constexpr int kDefaultCustomCurrencyDecimals = 2;

// What the first-run setup asks before the program opens.
struct SetupChoices {
    std::string schoolName;  // as typed
    Currency currency;
    TaxMode taxMode = TaxMode::exclusive;
    double taxRate = 0;       // percent, 0..100
    bool addExamples = true;  // examples to try the program with, added only into an empty school
};

// The school name field's first text: empty while the stored name is still the default "My School".
std::string setupSchoolNameText(const Settings& settings);

// The setup's first choices: the stored name and currency; tax added at the till at 0 whatever is stored.
SetupChoices initialSetupChoices(const Settings& settings);

// A typed tax rate: blanks around and every "%" are dropped; accepted when it is a finite number from 0 to
// 100, both included.
std::optional<double> parseTaxRate(std::string_view text);

// Stores the setup's answers and marks the setup done: an empty or blank school name becomes the translated
// "My School"; the untouched default receipt message "Thank you." becomes its translation.
void applySetupChoices(Settings& settings, const SetupChoices& choices);

// The setup's answers stored in the settings (applySetupChoices); touches settings.json.
void applySetup(DataService& service, const SetupChoices& choices);

// The interface language chosen in the settings ("" follows the device); touches settings.json.
void chooseLanguage(DataService& service, const std::string& code);

// The currency button's label: the code and 1,234.50 in that currency as it is shown.
std::string setupCurrencyLabel(const Currency& currency);

}  // namespace tessaro
