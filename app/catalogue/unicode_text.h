#pragma once

#include <string>
#include <string_view>

#include "app/data/text.h"

namespace tessaro {

// Every text an item-list reader hands on is valid UTF-8; these helpers make it so from whatever bytes a
// file holds (toValidUtf8 of app/data/text.h for bytes meant as UTF-8).

// Each byte is the character of the same number.
std::string latin1ToUtf8(std::string_view bytes);

// Little-endian UTF-16 code units (a last odd byte is dropped); a surrogate without its partner becomes
// U+FFFD.
std::string utf16LeToUtf8(std::string_view bytes);

// True when the text is empty or only white space (trimText of app/data/text.h).
bool isBlankText(std::string_view text);

}  // namespace tessaro
