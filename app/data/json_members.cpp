/*
 * Cuts the text of a JSON object into decoded keys and raw value texts without building a tree of
 * the values. rawObjectMembers moves one position through the text; the skip functions find where
 * a string or value ends, and putMember files the result and settles duplicates. The value views
 * point into the caller's text, which must outlive them.
 */
#include "app/data/json_members.h"

#include <unordered_map>

#include "app/data/json.h"

namespace tessaro {

namespace {

// Returned by the skip functions when the text ends too early or no value is there.
constexpr std::size_t kNone = std::string_view::npos;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skipSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    return pos;
}

// The position just after the string that starts at `pos`.
std::size_t skipString(std::string_view text, std::size_t pos) {
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] == '\\') {
            ++pos;
        } else if (text[pos] == '"') {
            return pos + 1;
        }
    }
    return kNone;
}

// The position just after the value that starts at `pos`.
std::size_t skipValue(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return kNone;
    const char c = text[pos];
    if (c == '"') return skipString(text, pos);
    if (c == '{' || c == '[') {
        // Counts both bracket kinds together, so [1} also ends here and is left for parseJson to
        // refuse. Strings are skipped whole, which keeps brackets inside them out of the count.
        std::size_t depth = 0;
        while (pos < text.size()) {
            const char here = text[pos];
            if (here == '"') {
                pos = skipString(text, pos);
                if (pos == kNone) return kNone;
                continue;
            }
            if (here == '{' || here == '[') ++depth;
            if (here == '}' || here == ']') {
                if (--depth == 0) return pos + 1;
            }
            ++pos;
        }
        return kNone;
    }
    const std::size_t start = pos;
    while (pos < text.size() && !isSpace(text[pos]) && text[pos] != ',' && text[pos] != '}' &&
           text[pos] != ']') {
        ++pos;
    }
    // An empty run means that no value stands here, as in {"a":}.
    return pos == start ? kNone : pos;
}

void putMember(RawMembers& members, std::unordered_map<std::string, std::size_t>& index, std::string key,
               std::string_view value) {
    // The index takes its own copy of the key, since the original is moved into `members`
    // afterwards.
    const auto [found, added] = index.emplace(key, members.size());
    if (added) {
        members.emplace_back(std::move(key), value);
    } else {
        members[found->second].second = value;
    }
}

}  // namespace

std::optional<RawMembers> rawObjectMembers(std::string_view text) {
    RawMembers members;
    std::unordered_map<std::string, std::size_t> index;
    std::size_t pos = skipSpace(text, 0);
    if (pos >= text.size() || text[pos] != '{') return std::nullopt;
    pos = skipSpace(text, pos + 1);
    if (pos < text.size() && text[pos] == '}') {
        return skipSpace(text, pos + 1) == text.size() ? std::optional(members) : std::nullopt;
    }
    while (true) {
        if (pos >= text.size() || text[pos] != '"') return std::nullopt;
        const std::size_t keyEnd = skipString(text, pos);
        if (keyEnd == kNone) return std::nullopt;
        std::string key;
        try {
            const Json decoded = parseJson(text.substr(pos, keyEnd - pos));
            key = decoded.get<std::string>();
        } catch (const std::exception&) {
            return std::nullopt;
        }
        pos = skipSpace(text, keyEnd);
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        pos = skipSpace(text, pos + 1);
        const std::size_t valueEnd = skipValue(text, pos);
        if (valueEnd == kNone) return std::nullopt;
        putMember(members, index, std::move(key), text.substr(pos, valueEnd - pos));
        pos = skipSpace(text, valueEnd);
        if (pos >= text.size()) return std::nullopt;
        if (text[pos] == '}') break;
        if (text[pos] != ',') return std::nullopt;
        // The next turn demands a quote, so a comma before the closing brace is refused.
        pos = skipSpace(text, pos + 1);
    }
    return skipSpace(text, pos + 1) == text.size() ? std::optional(members) : std::nullopt;
}

}  // namespace tessaro
