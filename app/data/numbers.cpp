#include "app/data/numbers.h"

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
        if (!overflow) {
            const int d = c - '0';
            // Accumulate negatively so that the int64 minimum itself fits.
            if (v < (std::numeric_limits<std::int64_t>::min() + d) / 10) {
                overflow = true;
            } else {
                v = v * 10 - d;
            }
        }
    }
    if (overflow)
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    if (negative) return v;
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

namespace {

bool allDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<double> parseTypedNumber(std::string_view text, LoneComma loneComma) {
    std::string s(trimText(text));
    while (!s.empty() && s.back() == ',') s.pop_back();
    const std::size_t comma = s.rfind(',');
    if (comma != std::string::npos) {
        const std::size_t point = s.rfind('.');
        const std::string_view after = std::string_view(s).substr(comma + 1);
        const bool lone = s.find(',') == comma;
        // A quantity's commas are decimal commas: two of them without a point are two decimal marks.
        if (!lone && point == std::string::npos && loneComma == LoneComma::decimal) return std::nullopt;
        bool decimalComma = false;
        if (point != std::string::npos) {
            decimalComma = comma > point;
        } else if (after.size() <= 2 && allDigits(after)) {
            decimalComma = true;  // never empty: a trailing comma is gone
        } else if (lone) {
            decimalComma = loneComma == LoneComma::decimal;
        }
        // The marks that group thousands go; a decimal comma becomes the point. With points grouping, a comma
        // before the decimal one stays and is refused by parseReal, as a second decimal mark would be.
        const char group = decimalComma && point != std::string::npos ? '.' : ',';
        if (group == '.') {
            // Points group thousands only in whole groups of three digits: "1.5.0,2" is no number.
            for (std::size_t at = s.find('.'); at != std::string::npos; at = s.find('.', at + 1)) {
                const std::string_view next = std::string_view(s).substr(at + 1, 4);
                if (next.size() < 4 || !allDigits(next.substr(0, 3)) || (next[3] != '.' && next[3] != ','))
                    return std::nullopt;
            }
        }
        std::string plain;
        plain.reserve(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (decimalComma && i == comma) {
                plain.push_back('.');
            } else if (s[i] != group) {
                plain.push_back(s[i]);
            }
        }
        s = std::move(plain);
    }
    return parseReal(s);
}

std::optional<double> parseQuantity(std::string_view text) {
    const auto v = parseTypedNumber(text, LoneComma::decimal);
    if (!v || *v <= 0 || *v > 1'000'000) return std::nullopt;
    return std::round(*v * 1000) / 1000;
}

}  // namespace tessaro
