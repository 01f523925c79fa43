#pragma once

#include <cstddef>
#include <string>

namespace tessaro::host::platform {

// UTF-16 code units to UTF-8 without the system's help; false on an unpaired surrogate.
bool utf16ToUtf8(const char16_t* units, std::size_t count, std::string& out);
// Checks that bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(const std::string& bytes);

}  // namespace tessaro::host::platform
