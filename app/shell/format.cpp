/*
 * Turns numbers, dates and month keys into display text. Reals go through formatFixed, which
 * rounds a string of decimal digits instead of calculating in floating point; formatNumber and
 * formatOneDecimal choose the number of decimals and, for the former, trim the result. The date
 * texts build on each other: formatDateTime joins formatDate and formatTime through a translated
 * pattern, and the isolated variants wrap those results in direction marks.
 */
#include "app/shell/format.h"

#include <array>
#include <cmath>

#include "app/data/json.h"
#include "app/data/numbers.h"
#include "app/shell/languages.h"
#include "app/shell/translate.h"

namespace tessaro {

namespace {

// The English texts are also the keys given to tr, so "May" is the same key in this table and in
// the full names.
constexpr std::array<std::string_view, 12> kMonthAbbreviations{
    l10n::noop("Jan"), l10n::noop("Feb"), l10n::noop("Mar"), l10n::noop("Apr"),
    l10n::noop("May"), l10n::noop("Jun"), l10n::noop("Jul"), l10n::noop("Aug"),
    l10n::noop("Sep"), l10n::noop("Oct"), l10n::noop("Nov"), l10n::noop("Dec"),
};

constexpr std::array<std::string_view, 12> kMonthNames{
    l10n::noop("January"),   l10n::noop("February"), l10n::noop("March"),    l10n::noop("April"),
    l10n::noop("May"),       l10n::noop("June"),     l10n::noop("July"),     l10n::noop("August"),
    l10n::noop("September"), l10n::noop("October"),  l10n::noop("November"), l10n::noop("December"),
};

std::string nonFiniteText(double x) {
    if (std::isnan(x)) return "NaN";
    return x < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string formatFixed(double x, int decimals) {
    // NaN and the infinities have no digits to round, so they leave before the digit work.
    if (!std::isfinite(x)) return nonFiniteText(x);
    if (decimals < 0) decimals = 0;
    const auto places = static_cast<std::size_t>(decimals);

    const auto [digits, exponent] = shortestDigits(x);
    std::string whole;
    std::string fraction;
    // The digits stand for d.ddd times ten to the exponent: 12.5 is "125" with exponent 1, so
    // pointAt is 2; 0.05 is "5" with exponent -2, so pointAt is -1 and one zero goes before the 5
    // in the fraction.
    const long long pointAt = static_cast<long long>(exponent) + 1;  // digits before the decimal point
    if (pointAt <= 0) {
        whole = "0";
        fraction.assign(static_cast<std::size_t>(-pointAt), '0');
        fraction += digits;
    } else if (static_cast<std::size_t>(pointAt) >= digits.size()) {
        whole = digits;
        whole.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(pointAt));
        fraction = digits.substr(static_cast<std::size_t>(pointAt));
    }

    // Half away from zero on the magnitude: a first dropped digit of 5 or more rounds up.
    const bool roundUp = fraction.size() > places && fraction[places] >= '5';
    // roundUp must be worked out before this line, because the resize cuts off the digit it looks
    // at. A fraction that is too short is filled with zeros.
    fraction.resize(places, '0');
    std::string number = whole + fraction;
    if (roundUp) {
        // The carry runs left through trailing nines: 9.96 to one decimal leaves "99", which turns
        // into "00" and then "100".
        std::size_t i = number.size();
        while (i > 0 && number[i - 1] == '9') number[--i] = '0';
        if (i == 0) {
            number.insert(number.begin(), '1');
        } else {
            ++number[i - 1];
        }
    }
    // Counted from the end, since a carry may have lengthened the whole part: "100" with one place
    // reads "10.0".
    const std::size_t wholeDigits = number.size() - places;
    std::string out;
    // The sign is decided on the rounded digits, so -0.04 to one decimal gives "0.0".
    if (x < 0 && number.find_first_not_of('0') != std::string::npos) out.push_back('-');
    out.append(number, 0, wholeDigits);
    if (places > 0) {
        out.push_back('.');
        out.append(number, wholeDigits, places);
    }
    return out;
}

std::string formatNumber(double x) {
    if (!std::isfinite(x) || x == std::round(x)) return formatFixed(x, 0);
    // With three places the text has a point, which stops the trimming of zeros: 100.0001 becomes
    // "100.000", then "100." and finally "100".
    std::string out = formatFixed(x, 3);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

std::string formatOneDecimal(double x) {
    return formatFixed(x, !std::isfinite(x) || x == std::round(x) ? 0 : 1);
}

std::string pad2(std::int64_t n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 2) digits.insert(digits.begin(), 2 - digits.size(), '0');
    return digits;
}

std::string formatDate(const LocalTime& t) {
    // Limited to 1..12 so that the table index stays within 0..11.
    const int month = t.month < 1 ? 1 : t.month > 12 ? 12 : t.month;
    return std::to_string(t.day) + " " + l10n::tr(kMonthAbbreviations[static_cast<std::size_t>(month - 1)]) +
           " " + std::to_string(t.year);
}

std::string formatTime(const LocalTime& t) {
    return pad2(t.hour) + ":" + pad2(t.minute);
}

std::string formatDateTime(const LocalTime& t) {
    return l10n::tr("{date}, {time}", {{"date", formatDate(t)}, {"time", formatTime(t)}});
}

std::string isolatedDate(const LocalTime& t) {
    return isolateUserText(formatDate(t));
}

std::string isolatedDateTime(const LocalTime& t) {
    return isolateUserText(formatDateTime(t));
}

std::string monthLabel(std::string_view key) {
    const std::size_t dash = key.find('-');
    if (dash == std::string_view::npos || key.find('-', dash + 1) != std::string_view::npos)
        return std::string(key);
    const auto typed = parseWholeNumber(key.substr(dash + 1));
    // The same limit guards this table: "2024-13" reads as December 2024.
    const std::int64_t month = !typed ? 1 : *typed < 1 ? 1 : *typed > 12 ? 12 : *typed;
    return l10n::tr(kMonthNames[static_cast<std::size_t>(month - 1)]) + " " +
           std::string(key.substr(0, dash));
}

}  // namespace tessaro
