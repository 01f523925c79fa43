#include "app/shell/file_names.h"

#include <array>

#include "app/data/text.h"

namespace tessaro {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool allowed(char32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFFFD) return false;
    for (const char32_t bad : U"/\\:*?\"<>|")
        if (cp == bad) return false;
    return true;
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Windows maps these to devices whatever follows the first dot, and ignores blanks before that dot.
bool isReservedDeviceName(std::string_view name) {
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && isBlank(stem.back())) stem.remove_suffix(1);
    std::string upper;
    for (const char c : stem) upper += asciiUpper(c);
    static constexpr std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
    for (const auto r : plain)
        if (upper == r) return true;
    if (upper.size() < 4 || (upper.substr(0, 3) != "COM" && upper.substr(0, 3) != "LPT")) return false;
    const std::string_view digit = std::string_view(upper).substr(3);
    // Windows also takes the superscript digits one to three as port numbers.
    return (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') || digit == "\u00B9" ||
           digit == "\u00B2" || digit == "\u00B3";
}

}  // namespace

std::string safeFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t start = pos;
        const auto cp = nextCodePoint(name, pos);
        // A U+FFFD written in the name stays; bytes that do not decode become '_'.
        if (cp && (allowed(*cp) || *cp == kReplacementCharacter)) {
            out.append(name.substr(start, pos - start));
        } else {
            out += '_';
        }
    }
    std::size_t start = 0;
    while (start < out.size() && isBlank(out[start])) ++start;
    std::size_t end = out.size();
    while (end > start && (isBlank(out[end - 1]) || out[end - 1] == '.')) --end;
    out = out.substr(start, end - start);

    if (out.empty() || out.front() == '.') out.insert(0, "document");
    if (isReservedDeviceName(out)) out.insert(0, "_");
    return out;
}

}  // namespace tessaro
