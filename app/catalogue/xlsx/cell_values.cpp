/*
 * Interprets the raw text of spreadsheet cells and styles: column letters, whole numbers, date
 * serials and number format codes. The parsers report bad input through their results, as -1,
 * nullopt or the text unchanged, so one odd cell need not end an import. The functions share no
 * state.
 */
#include "app/catalogue/xlsx/cell_values.h"

#include <charconv>
#include <cmath>

#include "app/catalogue/unicode_text.h"
#include "app/data/local_time.h"

namespace tessaro {

// Letters count in base 26 with A as 1, so AB7 gives 1 * 26 + 2 = 28, less one for an index of 27;
// the digit ends the loop.
int columnIndexOf(std::string_view reference) {
    constexpr std::int64_t kCeiling = 1048576;
    std::int64_t value = 0;
    std::size_t i = 0;
    for (; i < reference.size(); ++i) {
        char c = reference[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        value = value * 26 + (c - 'A' + 1);
        // Stopping here keeps a long run of letters from overflowing value.
        if (value > kCeiling) return static_cast<int>(kCeiling);
    }
    if (i == 0) return -1;
    return static_cast<int>(value - 1);
}

std::optional<std::int64_t> parseXmlWholeNumber(std::string_view text) {
    text = trimText(text);
    // from_chars takes a minus sign but no plus, so one plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, as in 12a, and numbers beyond 64 bits give nullopt.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string serialToDateText(std::string_view text, bool date1904) {
    std::string_view number = trimText(text);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    if (number.empty() || number.front() == '+') return std::string(text);
    double serial = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), serial);
    // from_chars also reads inf and nan; the finite and range checks keep the llround below within
    // 64 bits.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(serial) ||
        std::fabs(serial) > 2958466) {
        return std::string(text);
    }
    constexpr std::int64_t kDayMs = 86400000;
    const std::int64_t ms = std::llround(serial * static_cast<double>(kDayMs));
    // Division truncates towards zero: -0.25 gives 0 days with a negative remainder, which becomes
    // -1, 29 December 1899.
    std::int64_t days = ms / kDayMs;
    if (ms % kDayMs < 0) --days;  // a moment before the base's midnight belongs to the day before
    const std::int64_t base =
        (date1904 ? LocalTime::date(1904, 1, 1) : LocalTime::date(1899, 12, 30)).dayNumber();
    return dayKey(fromDayNumber(base + days));
}

namespace {

// The text without every section from `open` to the next `close`; an unclosed section stays.
std::string withoutSections(std::string_view text, char open, char close) {
    std::string rest;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == open) {
            const std::size_t end = text.find(close, i + 1);
            if (end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        rest.push_back(text[i]);
    }
    return rest;
}

// A backslash goes together with the character after it; one at the very end stays.
std::string withoutEscapes(std::string_view text) {
    std::string rest;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            continue;
        }
        rest.push_back(text[i]);
    }
    return rest;
}

}  // namespace

// The code [Red]0.00" days" is reduced to 0.00, which has no date letter, while yyyy-mm-dd stays
// whole.
bool isDateFormatCode(std::string_view code) {
    // Quoted literals go first, so that a bracket or backslash inside quotes is only literal text.
    const std::string rest = withoutSections(withoutEscapes(withoutSections(code, '"', '"')), '[', ']');
    return rest.find_first_of("yYmMdDhHsS") != std::string::npos;
}

bool isBuiltInDateFormat(std::int64_t id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

}  // namespace tessaro
