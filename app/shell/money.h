#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/currency.h"

namespace tessaro {

// How formatMoney lays out an amount: "," between thousands, and the currency symbol.
struct MoneyFormat {
    bool grouping = true;
    bool symbol = true;
};

// 10 to the power of the currency's decimals (limited to 0..3): 1, 10, 100 or 1000.
std::int64_t minorUnitFactor(const Currency& currency);

// An amount of minor units as shown: "$1,234.56", "-$0.05", "Rs 1,234.56", "1,234.56 kr". A one-character
// symbol or one containing "$" is joined without a blank; the minus sign stands before the symbol.
std::string formatMoney(std::int64_t amount, const Currency& currency, MoneyFormat format = {});

// The form put into edit fields: no grouping, no symbol ("1234.56", "-0.05").
std::string formatMoneyPlain(std::int64_t amount, const Currency& currency);
// The same, appended to `out`: exports write many amounts into one text.
void appendMoneyPlain(std::string& out, std::int64_t amount, const Currency& currency);
// The same written at `at`, which has room for kMoneyPlainRoom bytes; gives the end of what was written.
inline constexpr std::size_t kMoneyPlainRoom = 32;
char* writeMoneyPlain(char* at, std::int64_t amount, const Currency& currency);

// Typed or shown money back to minor units. Blanks are ignored and the currency's code and symbol are removed
// (the longer of the two first, so "ZAR 12" with the symbol "R" and "R$12" with the code "R" both read 12).
// The rest is read by parseTypedNumber with the only comma grouping thousands: "," or "." may be the decimal
// mark ("1,234.50" and "1.234,50" are 1234.50, "12,50" is 12.50), "1,500" is 1500, and at most 1e12 units are
// taken. The typed decimal value is rounded half away from zero. Reads back every text formatMoney writes for
// an amount within that limit.
std::optional<std::int64_t> parseMoney(std::string_view text, const Currency& currency);

// The English message of what makes a typed custom currency unusable, or nothing when it is fine. Digits,
// ".", ",", "+" and "-" are refused in the code and the symbol, because parseMoney could not tell them from
// the amount; a code needs at least 2 characters.
std::optional<std::string> customCurrencyProblem(std::string_view code, std::string_view symbol);

// The currency of the "Another currency" row: the trimmed code in capital letters, the trimmed symbol (the
// code when it is empty), the decimals, the symbol before the amount. Check customCurrencyProblem first.
Currency customCurrency(std::string_view code, std::string_view symbol, int decimals);

}  // namespace tessaro
