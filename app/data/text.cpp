/*
 * Works on UTF-8 text: checks and repairs it, changes case, trims, splits, joins and takes
 * initials. The walks go code point by code point through helpers that move a byte position on, so
 * no character is cut in the middle. trimText and splitWords return views into the caller's text,
 * which must outlive them; the other functions that give text return new strings.
 */
#include "app/data/text.h"

#include <cstdint>
#include <cstring>

#include <simdjson.h>
#include <utf8proc.h>

namespace tessaro {

namespace {

// The no-break space U+00A0 counts, so it separates words, and so does U+FEFF, so a leading byte
// order mark is trimmed. The zero width space U+200B does not.
bool isWhiteSpace(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000 || cp == 0xFEFF;
}

// Maps one code point to one, so case changes that need several characters are not made. The
// result may differ from the input in bytes; the reserved size is only a first guess.
template <typename Map>
std::string mapCase(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto cp = static_cast<utf8proc_int32_t>(nextCodePointOrReplacement(text, pos));
        appendUtf8(out, static_cast<char32_t>(map(cp)));
    }
    return out;
}

}  // namespace

// Puts six bits in each following byte and the rest in the first: U+20AC becomes E2 82 AC. The
// value is not checked, so the caller must not pass a surrogate or anything past U+10FFFF.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isValidUtf8(std::string_view text) {
    // Every document read is checked whole before it is parsed, a hundred megabytes at a start: the vector
    // check takes a fraction of the time of a walk by code points. It takes the same texts as nextCodePoint
    // (no overlong form, no surrogate, nothing past U+10FFFF).
    return simdjson::validate_utf8(text.data(), text.size());
}

std::string toValidUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    // A replacement character can take more bytes than the broken input it stands for, so some
    // room is added; the string still grows if that is not enough.
    out.reserve(text.size() + text.size() / 2);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // The loop ends only because a failed step moves `pos` on too. Good characters are copied
        // byte for byte, and each failed step gives one replacement.
        if (nextCodePoint(text, pos)) {
            out.append(text.substr(start, pos - start));
        } else {
            appendUtf8(out, kReplacementCharacter);
        }
    }
    return out;
}

std::string toLowerText(std::string_view text) {
    return mapCase(text, utf8proc_tolower);
}

std::string toUpperText(std::string_view text) {
    return mapCase(text, utf8proc_toupper);
}

// Walks forward only, moving `end` after each character that is not blank. For " a b " the start
// is 1 and `end` goes to 2, then 4, giving "a b"; the inner blank stays. A text of blanks gives an
// empty view.
std::string_view trimText(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        if (!isWhiteSpace(nextCodePointOrReplacement(text, next))) break;
        start = next;
    }
    std::size_t end = start;  // end of the last character that is not white space
    for (std::size_t pos = start; pos < text.size();) {
        const bool blank = isWhiteSpace(nextCodePointOrReplacement(text, pos));
        if (!blank) end = pos;
    }
    return text.substr(start, end - start);
}

// `wordStart` is npos between words, so a run of blanks gives no empty words. In "ab  c" the first
// word closes at 2, the second blank does nothing, and "c" starts at 4.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t wordStart = std::string_view::npos;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t next = pos;
        const bool blank = isWhiteSpace(nextCodePointOrReplacement(text, next));
        if (blank && wordStart != std::string_view::npos) {
            words.push_back(text.substr(wordStart, pos - wordStart));
            wordStart = std::string_view::npos;
        } else if (!blank && wordStart == std::string_view::npos) {
            wordStart = pos;
        }
        pos = next;
    }
    // The last word has no blank after it to close it.
    if (wordStart != std::string_view::npos) words.push_back(text.substr(wordStart));
    return words;
}

std::string firstGrapheme(std::string_view text) {
    if (text.empty()) return {};
    std::size_t end = 0;
    auto previous = static_cast<utf8proc_int32_t>(nextCodePointOrReplacement(text, end));
    // Carried from call to call, because some breaks depend on more than the two neighbours, such
    // as in a row of flag emoji. An "e" followed by U+0301 is returned whole, as three bytes.
    utf8proc_int32_t state = 0;
    while (end < text.size()) {
        std::size_t next = end;
        const auto cp = static_cast<utf8proc_int32_t>(nextCodePointOrReplacement(text, next));
        if (utf8proc_grapheme_break_stateful(previous, cp, &state)) break;
        previous = cp;
        end = next;
    }
    return std::string(text.substr(0, end));
}

// Empty parts keep their separators: "a", "" and "b" joined with "," give "a,,b".
std::string joinTexts(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// Takes a whole grapheme, so an accent stored as its own code point stays with its letter. A name
// that is empty or blank gives "?", so the result is not empty.
std::string nameInitial(std::string_view name) {
    const std::string_view trimmed = trimText(name);
    if (trimmed.empty()) return "?";
    return toUpperText(firstGrapheme(trimmed));
}

}  // namespace tessaro
