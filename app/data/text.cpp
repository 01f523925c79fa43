#include "app/data/text.h"

#include <utf8proc.h>

#include "app/data/json.h"

namespace tessaro {

namespace {

bool isWhiteSpace(utf8proc_int32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

const utf8proc_uint8_t* bytes(std::string_view s) {
    return reinterpret_cast<const utf8proc_uint8_t*>(s.data());
}

// The code point at the start of `s` and its length in bytes; an invalid sequence is one byte of no code
// point.
std::pair<utf8proc_int32_t, std::size_t> firstCodePoint(std::string_view s) {
    utf8proc_int32_t c = -1;
    const auto n = utf8proc_iterate(bytes(s), static_cast<utf8proc_ssize_t>(s.size()), &c);
    if (n <= 0) return {-1, 1};
    return {c, static_cast<std::size_t>(n)};
}

// The code point that ends at the end of `s` and its length, looking back over at most four bytes.
std::pair<utf8proc_int32_t, std::size_t> lastCodePoint(std::string_view s) {
    std::size_t start = s.size() - 1;
    while (start > 0 && s.size() - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    const auto [c, n] = firstCodePoint(s.substr(start));
    if (start + n != s.size()) return {-1, 1};
    return {c, n};
}

}  // namespace

std::string_view trimWhiteSpace(std::string_view text) {
    while (!text.empty()) {
        const auto [c, n] = firstCodePoint(text);
        if (!isWhiteSpace(c)) break;
        text.remove_prefix(n);
    }
    while (!text.empty()) {
        const auto [c, n] = lastCodePoint(text);
        if (!isWhiteSpace(c)) break;
        text.remove_suffix(n);
    }
    return text;
}

std::string toLowerText(std::string_view text) {
    const std::string valid = toValidUtf8(text);
    std::string out;
    out.reserve(valid.size());
    std::string_view rest(valid);
    while (!rest.empty()) {
        const auto [c, n] = firstCodePoint(rest);
        utf8proc_uint8_t buf[4];
        const auto len = utf8proc_encode_char(utf8proc_tolower(c), buf);
        out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(len));
        rest.remove_prefix(n);
    }
    return out;
}

}  // namespace tessaro
