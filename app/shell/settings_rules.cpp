/*
 * Checks typed settings and makes the texts shown for stored ones. The functions do not call each
 * other and change no settings; refused input or an unneeded warning comes back as an empty
 * optional, which the caller has to handle.
 */
#include "app/shell/settings_rules.h"

#include <cmath>

#include "app/data/numbers.h"
#include "app/data/text.h"
#include "app/shell/money.h"
#include "app/shell/translate.h"

namespace tessaro {

std::optional<double> parseLowStockLevel(std::string_view text) {
    const std::optional<double> level = parseTypedNumber(text, LoneComma::decimal);
    // NaN is not less than 0, so the sign test alone would let it through.
    if (!level || !std::isfinite(*level) || *level < 0) return std::nullopt;
    return level;
}

std::string schoolNameOrDefault(std::string_view typed) {
    const std::string_view name = trimText(typed);
    return name.empty() ? l10n::tr("My School") : std::string(name);
}

std::string addressOnOneLine(std::string_view address) {
    std::string out;
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        if (c == '\r' || c == '\n') {
            // Skips the second half of a Windows line end, so "A\r\nB" gives "A, B". Two separate
            // breaks still give two separators: "A\n\nB" becomes "A, , B".
            if (c == '\r' && i + 1 < address.size() && address[i + 1] == '\n') ++i;
            out += ", ";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string currencyRowText(const Currency& currency) {
    return currency.code + " (" + formatMoney(kCurrencyRowSample, currency) + ")";
}

std::optional<std::string> currencyDecimalsWarning(const Currency& chosen, const Currency& stored,
                                                   bool hasProducts) {
    // With equal decimals a saved amount keeps its size under the new code, so only a difference
    // needs the question.
    if (!hasProducts || chosen.decimals == stored.decimals) return std::nullopt;
    return l10n::tr(
        "{code} uses {decimals} decimals and {code2} uses {decimals2}. Saved prices are not "
        "converted, so check your prices afterwards.",
        {{"code", chosen.code},
         {"decimals", std::to_string(chosen.decimals)},
         {"code2", stored.code},
         {"decimals2", std::to_string(stored.decimals)}});
}

std::string backupFileName(const LocalTime& now) {
    return "tessaro-backup-" + isoDate(now) + ".json";
}

}  // namespace tessaro
