#pragma once

#include <cstdint>

namespace tessaro {

// Whether any of the eight bytes of `w` is one that a JSON string does not hold as it is: below 0x20, at or
// above 0x80, '"' or '\\'. The writer and the check of written documents skip eight plain bytes at a time.
constexpr bool anyNotPlain(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    // Each term sets a byte's high bit where that byte is below 0x20, or is '"' or '\\' (a zero after the
    // exclusive or); the high bit of a byte at or above 0x80 is set in w itself.
    const std::uint64_t low = w - ones * 0x20;
    const std::uint64_t quote = (w ^ (ones * '"')) - ones;
    const std::uint64_t backslash = (w ^ (ones * '\\')) - ones;
    return ((((low | quote | backslash) & ~w) | w) & highs) != 0;
}

}  // namespace tessaro
