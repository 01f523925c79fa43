#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessaro {

// Numbers read from text as typed or as stored, independent of the C locale. White space around the number
// is Unicode white space (trimText of app/data/text.h).

// Whole numbers: optional sign and decimal digits; out-of-range values are clamped to the int64 range.
std::optional<std::int64_t> parseWholeNumber(std::string_view text);
// Reals: optional sign, digits with an optional point and exponent. Text that gives no finite number ("NaN",
// "Infinity", "1e999") is not a number.
std::optional<double> parseReal(std::string_view text);

// How the only comma of a number typed without a point reads when three or more digits follow it ("1,500"):
// as a group of thousands (amounts, whose currencies have fewer decimals, and the cells of imported item
// lists), or as the decimal comma (quantities, which keep three decimals).
enum class LoneComma { thousands, decimal };

// A number as people type it, with "." or "," as the decimal mark. With both marks in the text, the one that
// comes last is the decimal mark and the other groups thousands: "1.234,50" and "1,234.50" are both 1234.5
// (grouping points must stand before whole groups of three digits).
// With commas only, the last comma is the decimal mark when one or two digits follow it ("1,5", "12,50",
// "1,234,5"), the only comma followed by more digits reads as `loneComma` says, and any other comma groups
// thousands ("1,234,567"); where a lone comma is the decimal mark, two commas without a point are no number.
// A comma at the very end is dropped. The rest must be a number as parseReal reads it, so a text with two
// decimal marks ("1.2.3", "1,2.3,4") is none.
std::optional<double> parseTypedNumber(std::string_view text, LoneComma loneComma);

// A typed quantity: read by parseTypedNumber with a lone comma as the decimal mark ("1,5" and "1,500" are
// 1.5), accepted when more than 0 and at most 1,000,000, rounded to 3 decimals.
std::optional<double> parseQuantity(std::string_view text);

}  // namespace tessaro
