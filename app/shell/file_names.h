#pragma once

#include <string>
#include <string_view>

namespace tessaro {

// A suggested file name made from names or numbers that every file system takes: / \ : * ? " < > |, control
// characters and invalid UTF-8 become "_", blanks at both ends and dots at the end go, a name that Windows
// reserves for a device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any extension) gets a leading "_", and a
// name left without a base becomes "document" (with its extension, if any).
std::string safeFileName(std::string_view name);

}  // namespace tessaro
