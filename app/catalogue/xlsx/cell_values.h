#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

// The column of a cell reference such as "AB7" from 0, or -1 without leading letters; a reference far past
// the last column gives 1,048,576.
int columnIndexOf(std::string_view reference);

// A whole number in decimal digits with an optional sign, white space around it allowed.
std::optional<std::int64_t> parseXmlWholeNumber(std::string_view text);

// A spreadsheet date serial as year-month-day text, counted from 30 December 1899 (or from 1 January 1904);
// text that is no number, or a number past 2958466 either way, comes back unchanged.
std::string serialToDateText(std::string_view text, bool date1904);

// Whether a number format code shows a date or time: any of y, m, d, h, s outside quoted literals,
// backslash escapes and bracketed sections.
bool isDateFormatCode(std::string_view code);

// The built-in number formats 14-22, 27-36, 45-47 and 50-58 are dates and times.
bool isBuiltInDateFormat(std::int64_t id);

}  // namespace tessaro
