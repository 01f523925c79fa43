#pragma once

#include <string>
#include <string_view>

namespace tessaro {

// The text with Unicode white space removed at both ends (blanks, tabs, line breaks, no-break and wide
// spaces).
std::string_view trimWhiteSpace(std::string_view text);

// The text turned to lower case by the Unicode case rules, without regard to language. Invalid UTF-8
// sequences come out as U+FFFD.
std::string toLowerText(std::string_view text);

}  // namespace tessaro
