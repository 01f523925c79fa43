#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/currency.h"
#include "app/data/local_time.h"
#include "app/data/money_records.h"

namespace tessaro {

// The fixed choices of the settings screen, in the order they are offered.
inline constexpr std::array<int, 6> kPassMarkChoices{33, 35, 40, 45, 50, 60};
inline constexpr int kLastDueDay = 28;  // every month has the days 1 to 28
inline constexpr std::array<int, 2> kReceiptWidthChoices{58, 80};

// The amount the currency row shows as a sample of the chosen currency.
inline constexpr std::int64_t kCurrencyRowSample = 123456;

// A typed low-stock level: a finite number of 0 or more, blanks around dropped.
std::optional<double> parseLowStockLevel(std::string_view text);

// A typed school name: trimmed; an empty one becomes the translated "My School".
std::string schoolNameOrDefault(std::string_view typed);

// The address as one line: every line break becomes ", " (a Windows line end counts once).
std::string addressOnOneLine(std::string_view address);

// The currency row's text: the code, then a sample amount in that currency in parentheses.
std::string currencyRowText(const Currency& currency);

// The message asking whether to switch to a currency with other decimals, or nothing when the decimals are
// the same or there are no prices to misread.
std::optional<std::string> currencyDecimalsWarning(const Currency& chosen, const Currency& stored,
                                                   bool hasProducts);

// The suggested name of a backup file saved at `now`: tessaro-backup-YYYY-MM-DD.json.
std::string backupFileName(const LocalTime& now);

}  // namespace tessaro
