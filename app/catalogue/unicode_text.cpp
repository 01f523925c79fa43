/*
 * Turns bytes in two other encodings into UTF-8 through appendUtf8, and tests text for blankness
 * by trimming it.
 */
#include "app/catalogue/unicode_text.h"

namespace tessaro {

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    // The cast keeps bytes from 0x80 up positive where char is signed.
    for (char byte : bytes) appendUtf8(out, static_cast<unsigned char>(byte));
    return out;
}

std::string utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    // A unit of two bytes takes at most three in UTF-8.
    out.reserve(bytes.size() * 3 / 2);
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // After a lone high surrogate the next unit is still read by itself.
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacementCharacter : unit);
    }
    return out;
}

bool isBlankText(std::string_view text) {
    return trimText(text).empty();
}

}  // namespace tessaro
