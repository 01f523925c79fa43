#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/data/local_time.h"

namespace tessaro {

// Number texts never depend on the interface language: "." before decimals, "-" before the digits, no "-0".
// Reals are rounded on their shortest exact decimal form, ties half away from zero (6.25 to one decimal
// is 6.3, and 0.15 is 0.2 as typed, not 0.1 as its binary value would give).

// The whole number ("3", "-2"), or up to 3 decimals without trailing zeros ("2.5", "0.125"; 2.0004 gives
// "2").
std::string formatNumber(double x);

// The whole number, or exactly one decimal ("12.3"; 2.04 gives "2.0").
std::string formatOneDecimal(double x);

// x with exactly `decimals` decimals (0 or more), rounded as above.
std::string formatFixed(double x, int decimals);

// "5 Mar 2024" with the month abbreviation translated.
std::string formatDate(const LocalTime& t);
// "09:05", 24-hour.
std::string formatTime(const LocalTime& t);
// "5 Mar 2024, 09:05"; the date and the time joined as the interface language joins them ("5 مارس 2024،
// 09:05" with the Arabic comma).
std::string formatDateTime(const LocalTime& t);

// A date, or a date and time, as a part of a composed line: first-strong isolated, so that it reads in the
// direction of its translated month ("18 ديسمبر 2026، 05:23" from the right in Arabic) whatever the line
// around it, and moves nothing of it.
std::string isolatedDate(const LocalTime& t);
std::string isolatedDateTime(const LocalTime& t);

// At least two digits: "07", "12", "123".
std::string pad2(std::int64_t n);

// A month key "2024-03" as "March 2024" with the month name translated. A key that is not two parts joined by
// "-" stays as it is; a month that is not a number counts as January, one out of range is limited to 1..12.
std::string monthLabel(std::string_view key);

}  // namespace tessaro
