#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// Text helpers that follow Unicode rather than the C locale: everything here works on UTF-8.

// Lower case by the Unicode simple case mapping, without regard to language.
std::string toLowerText(std::string_view text);
// Upper case likewise.
std::string toUpperText(std::string_view text);
// White space (Unicode White_Space and U+FEFF) removed at both ends.
std::string_view trimText(std::string_view text);
// The words of a text split at every run of white space; no empty words.
std::vector<std::string_view> splitWords(std::string_view text);
// The code point that starts at byte `pos` (< text.size()) and its length in bytes; a byte that does not
// begin a valid UTF-8 sequence reads as U+FFFD of length 1.
char32_t decodeUtf8At(std::string_view text, std::size_t pos, std::size_t& length);
// The separator of the parts of a list row's second line and of figures lines.
inline constexpr std::string_view kMiddleDot = " \u00B7 ";
// The texts joined with `separator` between them.
std::string joinTexts(const std::vector<std::string>& parts, std::string_view separator);
// The first user-perceived character (grapheme cluster) of a text, or "" for an empty text.
std::string firstGrapheme(std::string_view text);
// The initial shown for a name in avatars: the first grapheme of the trimmed name in capitals, "?" when the
// trimmed name is empty.
std::string nameInitial(std::string_view name);

}  // namespace tessaro
