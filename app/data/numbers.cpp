/*
 * Turns typed or stored text into numbers, giving nothing unless the whole trimmed text is a
 * number. The readers for typed input copy the text, turn commas into points and pass it to the
 * real reader, so sign and exponent are handled in one place. Whole numbers go through their own
 * digit loop, which clamps values out of range, while a real too large gives nothing.
 */
#include "app/data/numbers.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "app/data/text.h"

namespace tessaro {

std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
    text = trimText(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t v = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // After an overflow the loop still checks the remaining characters, so a long number
        // ending in a letter is rejected, not clamped.
        if (!overflow) {
            const int d = c - '0';
            // Accumulate negatively so that the int64 minimum itself fits.
            if (v < (std::numeric_limits<std::int64_t>::min() + d) / 10) {
                // With -922337203685477580 held, a next digit 8 still fits and a 9 lands here.
                overflow = true;
            } else {
                v = v * 10 - d;
            }
        }
    }
    if (overflow)
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    if (negative) return v;
    // 9223372036854775808 without a minus ends on the minimum, which cannot be negated in int64.
    if (v == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
    return -v;
}

std::optional<double> parseReal(std::string_view text) {
    text = trimText(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and a second sign; only digits or a point may start a number.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
        return std::nullopt;
    double v = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // Tested before the range error, so "1e999x" fails as malformed; a lone "." stops at the start
    // and fails too.
    if (end != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow gives no finite number.
        const auto e = text.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-')
            return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

std::optional<double> parseTypedDecimal(std::string_view text) {
    std::string s(trimText(text));
    // Every comma changes: "1,000" reads as 1, and "1,000.5" becomes "1.000.5", which parseReal
    // rejects at the second point.
    std::replace(s.begin(), s.end(), ',', '.');
    return parseReal(s);
}

std::optional<double> parseQuantity(std::string_view text) {
    std::string s(trimText(text));
    for (char& c : s) {
        if (c == ',') c = '.';
    }
    const auto v = parseReal(s);
    if (!v || *v <= 0 || *v > 1'000'000) return std::nullopt;
    return std::round(*v * 1000) / 1000;
}

}  // namespace tessaro
