#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

// Every text an item-list reader hands on is valid UTF-8; these helpers make it so from whatever bytes a
// file holds.

// The code point that starts at `text[pos]`, moving `pos` past it. A malformed sequence gives nothing and
// moves `pos` past its longest valid-looking start (at least one byte), so each fault costs one replacement.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos);

void appendUtf8(std::string& out, char32_t codePoint);

bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8, every malformed sequence replaced by U+FFFD.
std::string utf8Lossy(std::string_view bytes);

// Each byte is the character of the same number.
std::string latin1ToUtf8(std::string_view bytes);

// Little-endian UTF-16 code units (a last odd byte is dropped); a surrogate without its partner becomes U+FFFD.
std::string utf16LeToUtf8(std::string_view bytes);

// The text without white space (Unicode's, the byte-order mark included) at either end.
std::string_view trimText(std::string_view text);

bool isBlankText(std::string_view text);

// Lower-cases each code point by its simple case mapping.
std::string lowerText(std::string_view text);

}  // namespace tessaro
