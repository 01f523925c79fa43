#include "app/data/text_out.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "app/data/json.h"
#include "app/data/plain_bytes.h"
#include "app/data/text.h"

namespace tessaro {

namespace {

// Bytes that go into a JSON string as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Copies the plain bytes at the start of `text` to `to`, eight at a time while it can, and gives how many.
// `to` has room for the whole text.
std::size_t copyPlain(char* to, std::string_view text) {
    std::size_t at = 0;
    for (std::uint64_t w; at + sizeof w <= text.size(); at += sizeof w) {
        std::memcpy(&w, text.data() + at, sizeof w);
        if (anyNotPlain(w)) break;
        std::memcpy(to + at, &w, sizeof w);
    }
    for (; at < text.size() && kPlain[static_cast<unsigned char>(text[at])]; ++at) to[at] = text[at];
    return at;
}

void putEscape(TextOut& out, unsigned char c) {
    switch (c) {
        case '"':
            return out.put("\\\"");
        case '\\':
            return out.put("\\\\");
        case '\b':
            return out.put("\\b");
        case '\f':
            return out.put("\\f");
        case '\n':
            return out.put("\\n");
        case '\r':
            return out.put("\\r");
        case '\t':
            return out.put("\\t");
        default: {
            static constexpr char hex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            return out.put(std::string_view(escaped, sizeof escaped));
        }
    }
}

}  // namespace

void TextOut::grow(std::size_t n) {
    // Doubling keeps the copies of a long document to about its own length in all.
    s_.resize(std::max({s_.size() * 2, at_ + n, std::size_t{256}}));
}

void putJsonText(TextOut& out, std::string_view s) {
    // Room for the text as it stands and its quotes: only an escape needs more, and then it asks for it.
    char* const start = out.room(s.size() + 2);
    start[0] = '"';
    std::size_t at = copyPlain(start + 1, s);
    if (at == s.size()) {
        start[at + 1] = '"';
        out.advance(at + 2);
        return;
    }
    out.advance(at + 1);
    while (at < s.size()) {
        const std::size_t run = copyPlain(out.room(s.size() - at), s.substr(at));
        out.advance(run);
        at += run;
        if (at == s.size()) break;
        const auto c = static_cast<unsigned char>(s[at]);
        if (c < 0x80) {
            putEscape(out, c);
            ++at;
            continue;
        }
        const std::size_t from = at;
        if (nextCodePoint(s, at)) {
            out.put(s.substr(from, at - from));
        } else {
            out.put("\xEF\xBF\xBD");  // U+FFFD
        }
    }
    out.put('"');
}

namespace {

template <class Whole>
void putDigits(TextOut& out, Whole value) {
    char* at = out.room(20);
    out.advance(static_cast<std::size_t>(std::to_chars(at, at + 20, value).ptr - at));
}

}  // namespace

void putWhole(TextOut& out, std::int64_t value) {
    putDigits(out, value);
}

void putWhole(TextOut& out, std::uint64_t value) {
    putDigits(out, value);
}

void putReal(TextOut& out, double value) {
    if (!std::isfinite(value)) throw JsonError("a number that is not finite cannot be written");
    if (value == 0) return out.put(std::signbit(value) ? "-0.0" : "0.0");
    // A whole number below 2^53 is held exactly, and no shorter digits read back as it: its shortest form is
    // its own digits with ".0". Most stored reals (quantities, stock, marks) are such numbers.
    constexpr double kExactWhole = 9007199254740992.0;
    if (std::fabs(value) < kExactWhole && std::trunc(value) == value) {
        char* const start = out.room(24);
        char* const end = std::to_chars(start, start + 22, static_cast<std::int64_t>(value)).ptr;
        end[0] = '.';
        end[1] = '0';
        return out.advance(static_cast<std::size_t>(end + 2 - start));
    }
    const auto [digits, exponent] = shortestDigits(value);
    const std::size_t count = digits.size();
    const std::string_view all = digits;

    // At most a sign, 20 zeros or 17 digits before the point, and the point with what follows it.
    char* start = out.room(64);
    char* p = start;
    auto put = [&p](std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    };
    auto zeros = [&p](std::size_t n) {
        std::memset(p, '0', n);
        p += n;
    };
    if (value < 0) *p++ = '-';
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-6 && magnitude < 1e21) {
        const int pointAt = exponent + 1;  // digits before the decimal point
        if (pointAt <= 0) {
            put("0.");
            zeros(static_cast<std::size_t>(-pointAt));
            put(all);
        } else if (static_cast<std::size_t>(pointAt) >= count) {
            put(all);
            zeros(static_cast<std::size_t>(pointAt) - count);
            put(".0");
        } else {
            put(all.substr(0, static_cast<std::size_t>(pointAt)));
            *p++ = '.';
            put(all.substr(static_cast<std::size_t>(pointAt)));
        }
    } else {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            put(all.substr(1));
        }
        *p++ = 'e';
        *p++ = exponent < 0 ? '-' : '+';
        p = std::to_chars(p, p + 8, exponent < 0 ? -exponent : exponent).ptr;
    }
    out.advance(static_cast<std::size_t>(p - start));
}

}  // namespace tessaro
