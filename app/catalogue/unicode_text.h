#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/json.h"  // isValidUtf8
#include "app/data/text.h"  // trimText, toLowerText

namespace tessaro {

// Every text an item-list reader hands on is valid UTF-8; these helpers make it so from whatever bytes a
// file holds.

// The code point that starts at `text[pos]`, moving `pos` past it. A malformed sequence gives nothing and
// moves `pos` past its longest valid-looking start (at least one byte), so each fault costs one replacement.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos);

void appendUtf8(std::string& out, char32_t codePoint);

// The bytes as UTF-8, every malformed sequence replaced by U+FFFD.
std::string utf8Lossy(std::string_view bytes);

// Each byte is the character of the same number.
std::string latin1ToUtf8(std::string_view bytes);

// Little-endian UTF-16 code units (a last odd byte is dropped); a surrogate without its partner becomes
// U+FFFD.
std::string utf16LeToUtf8(std::string_view bytes);

// True when the text is empty or only white space (trimText of app/data/text.h).
bool isBlankText(std::string_view text);

}  // namespace tessaro
