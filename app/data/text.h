#pragma once

#include <cstddef>
#include <optional>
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

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at `text[pos]` (pos < text.size()), moving `pos` past it. A malformed sequence
// gives nothing and moves `pos` past its maximal subpart: the longest start of a valid sequence, at least one
// byte. Each fault then costs one replacement character, the rule the Unicode standard recommends; overlong
// forms, surrogates and values past U+10FFFF are malformed. Inline because the JSON writer calls it for every
// character that is not ASCII.
inline std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        ++pos;
        return std::nullopt;
    }
    std::size_t next = pos + 1;
    for (int k = 1; k < length; ++k, ++next) {
        if (next >= text.size()) {
            pos = next;
            return std::nullopt;
        }
        const auto byte = static_cast<unsigned char>(text[next]);
        if (byte < low || byte > high) {
            pos = next;
            return std::nullopt;
        }
        code = (code << 6) | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    pos = next;
    return code;
}

// The code point that starts at `text[pos]`, or U+FFFD for a malformed sequence, moving `pos` as
// nextCodePoint does.
inline char32_t nextCodePointOrReplacement(std::string_view text, std::size_t& pos) {
    return nextCodePoint(text, pos).value_or(kReplacementCharacter);
}

// `codePoint` (at most U+10FFFF) written as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

bool isValidUtf8(std::string_view text);
// The text with every malformed sequence (each maximal subpart, as nextCodePoint reads it) replaced by
// U+FFFD.
std::string toValidUtf8(std::string_view text);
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
