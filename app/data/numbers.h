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

// A typed decimal number: trimmed, a decimal comma read as a point ("1,5" is 1.5), then a real. Nothing for a
// text that is no finite number (also "1,000.5", whose comma is no decimal comma).
std::optional<double> parseTypedDecimal(std::string_view text);
// A typed quantity: "," read as ".", accepted when more than 0 and at most 1,000,000, rounded to 3 decimals.
std::optional<double> parseQuantity(std::string_view text);

}  // namespace tessaro
