#include "app/data/text.h"

#include <utf8proc.h>

namespace tessaro {

namespace {

bool isWhiteSpace(utf8proc_int32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000 || cp == 0xFEFF;
}

utf8proc_int32_t decodeAt(std::string_view text, std::size_t pos, std::size_t& length) {
    return static_cast<utf8proc_int32_t>(decodeUtf8At(text, pos, length));
}

void appendCodePoint(std::string& out, utf8proc_int32_t cp) {
    utf8proc_uint8_t buf[4];
    const auto n = utf8proc_encode_char(cp, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

template <typename Map>
std::string mapCase(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t len = 0;
        const auto cp = decodeAt(text, pos, len);
        appendCodePoint(out, map(cp));
        pos += len;
    }
    return out;
}

}  // namespace

char32_t decodeUtf8At(std::string_view text, std::size_t pos, std::size_t& length) {
    utf8proc_int32_t cp = 0;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                    static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
    if (n <= 0) {
        length = 1;
        return 0xFFFD;
    }
    length = static_cast<std::size_t>(n);
    return static_cast<char32_t>(cp);
}

std::string toLowerText(std::string_view text) {
    return mapCase(text, utf8proc_tolower);
}

std::string toUpperText(std::string_view text) {
    return mapCase(text, utf8proc_toupper);
}

std::string_view trimText(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t len = 0;
        if (!isWhiteSpace(decodeAt(text, start, len))) break;
        start += len;
    }
    std::size_t end = start;  // end of the last character that is not white space
    for (std::size_t pos = start; pos < text.size();) {
        std::size_t len = 0;
        const bool blank = isWhiteSpace(decodeAt(text, pos, len));
        pos += len;
        if (!blank) end = pos;
    }
    return text.substr(start, end - start);
}

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t wordStart = std::string_view::npos;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t len = 0;
        const bool blank = isWhiteSpace(decodeAt(text, pos, len));
        if (blank && wordStart != std::string_view::npos) {
            words.push_back(text.substr(wordStart, pos - wordStart));
            wordStart = std::string_view::npos;
        } else if (!blank && wordStart == std::string_view::npos) {
            wordStart = pos;
        }
        pos += len;
    }
    if (wordStart != std::string_view::npos) words.push_back(text.substr(wordStart));
    return words;
}

std::string firstGrapheme(std::string_view text) {
    if (text.empty()) return {};
    std::size_t len = 0;
    auto previous = decodeAt(text, 0, len);
    std::size_t end = len;
    utf8proc_int32_t state = 0;
    while (end < text.size()) {
        const auto cp = decodeAt(text, end, len);
        if (utf8proc_grapheme_break_stateful(previous, cp, &state)) break;
        previous = cp;
        end += len;
    }
    return std::string(text.substr(0, end));
}

std::string joinTexts(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string nameInitial(std::string_view name) {
    const std::string_view trimmed = trimText(name);
    if (trimmed.empty()) return "?";
    return toUpperText(firstGrapheme(trimmed));
}

}  // namespace tessaro
