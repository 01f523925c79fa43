#include "app/shell/money.h"

#include <charconv>
#include <cmath>

#include "app/data/money_math.h"
#include "app/data/numbers.h"
#include "app/data/text.h"
#include "app/shell/translate.h"

namespace tessaro {

namespace {

int decimalsOf(const Currency& currency) {
    return currency.decimals < 0 ? 0 : currency.decimals > 3 ? 3 : currency.decimals;
}

// Blanks are taken out byte by byte, so only the ASCII ones: no byte of a longer character is cut out.
bool isAsciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

std::string withoutCommasAndBlanks(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c != ',' && !isAsciiBlank(c)) out.push_back(c);
    }
    return out;
}

std::string withoutBlanks(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (!isAsciiBlank(c)) out.push_back(c);
    }
    return out;
}

void removeAll(std::string& text, const std::string& part) {
    if (part.empty()) return;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

std::string groupedDigits(std::uint64_t value, bool grouping) {
    std::string digits = std::to_string(value);
    if (!grouping) return digits;
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

std::int64_t minorUnitFactor(const Currency& currency) {
    std::int64_t factor = 1;
    for (int i = 0; i < decimalsOf(currency); ++i) factor *= 10;
    return factor;
}

std::string formatMoney(std::int64_t amount, const Currency& currency, MoneyFormat format) {
    // The magnitude as unsigned, so that the most negative amount has one too.
    const std::uint64_t m =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const auto factor = static_cast<std::uint64_t>(minorUnitFactor(currency));
    std::string n = groupedDigits(m / factor, format.grouping);
    const int decimals = decimalsOf(currency);
    if (decimals > 0) {
        std::string frac = std::to_string(m % factor);
        n += '.';
        n.append(static_cast<std::size_t>(decimals) - frac.size(), '0');
        n += frac;
    }
    if (format.symbol) {
        const std::string& symbol = currency.symbol;
        if (currency.symbolAfter) {
            n = n + " " + symbol;
        } else if (characterCount(symbol) <= 1 || symbol.find('$') != std::string::npos) {
            n = symbol + n;
        } else {
            n = symbol + " " + n;
        }
    }
    return amount < 0 ? "-" + n : n;
}

std::string formatMoneyPlain(std::int64_t amount, const Currency& currency) {
    std::string out;
    appendMoneyPlain(out, amount, currency);
    return out;
}

void appendMoneyPlain(std::string& out, std::int64_t amount, const Currency& currency) {
    char buffer[kMoneyPlainRoom];
    out.append(buffer, static_cast<std::size_t>(writeMoneyPlain(buffer, amount, currency) - buffer));
}

char* writeMoneyPlain(char* at, std::int64_t amount, const Currency& currency) {
    // At most a sign, 20 digits, the point and 3 decimals.
    const std::uint64_t m =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const auto factor = static_cast<std::uint64_t>(minorUnitFactor(currency));
    const int decimals = decimalsOf(currency);
    if (amount < 0) *at++ = '-';
    at = std::to_chars(at, at + 20, m / factor).ptr;
    if (decimals > 0) {
        *at++ = '.';
        // The fraction with its leading zeros: 7 of 1000 is "007".
        std::uint64_t fraction = m % factor;
        for (int i = decimals - 1; i >= 0; --i) {
            at[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        at += decimals;
    }
    return at;
}

std::optional<std::int64_t> parseMoney(std::string_view text, const Currency& currency) {
    std::string rest = withoutBlanks(trimText(text));
    if (rest.empty()) return std::nullopt;
    // Blanks are gone from the text, so they go from the code and symbol too ("K č" must still match).
    // Removing the longer first keeps a code inside the symbol, or a symbol inside the code, from
    // leaving a stray part behind.
    std::string code = withoutCommasAndBlanks(currency.code);
    std::string symbol = withoutCommasAndBlanks(currency.symbol);
    if (symbol.size() > code.size()) {
        removeAll(rest, symbol);
        removeAll(rest, code);
    } else {
        removeAll(rest, code);
        removeAll(rest, symbol);
    }
    // "1,5" and "12,50" are decimal commas and "1.234,50" groups with points: read as grouping they would
    // make the amount ten, a hundred or a thousand times off. "1,500" groups, as formatMoney writes it.
    const auto value = parseTypedNumber(rest, LoneComma::thousands);
    if (!value || std::fabs(*value) > 1e12) return std::nullopt;
    // On the decimal value typed: "0.285" is 28.5 cents and gives 29, where the product of reals is just
    // below the half.
    return scaleMoney(minorUnitFactor(currency), *value);
}

std::optional<std::string> customCurrencyProblem(std::string_view code, std::string_view symbol) {
    if (characterCount(trimText(code)) < 2) return std::string(l10n::noop("Enter a currency code."));
    const auto hasAmountCharacter = [](std::string_view s) {
        return s.find_first_of("0123456789.,+-") != std::string_view::npos;
    };
    if (hasAmountCharacter(code)) {
        return std::string(
            l10n::noop("The currency code may not contain digits, \".\", \",\", \"+\" or \"-\"."));
    }
    if (hasAmountCharacter(symbol)) {
        return std::string(
            l10n::noop("The currency symbol may not contain digits, \".\", \",\", \"+\" or \"-\"."));
    }
    return std::nullopt;
}

Currency customCurrency(std::string_view code, std::string_view symbol, int decimals) {
    Currency currency;
    currency.code = toUpperText(trimText(code));
    currency.symbol = trimText(symbol).empty() ? currency.code : std::string(trimText(symbol));
    currency.decimals = decimals < 0 ? 0 : decimals > 3 ? 3 : decimals;
    currency.symbolAfter = false;
    return currency;
}

}  // namespace tessaro
