/*
 * Reads single members of a stored JSON object by key: each reader looks the member up, converts
 * it with the matching JSON helper and, for texts, repairs the UTF-8 last.
 */
#include "app/data/record_fields.h"

#include "app/data/text.h"

namespace tessaro::fields {

std::string text(const Json& object, std::string_view key) {
    return toValidUtf8(jsonString(member(object, key)));
}

std::string textOr(const Json& object, std::string_view key, std::string_view whenEmpty) {
    std::string t = text(object, key);
    // Tested on the converted text, so a missing member that reads as empty gets the substitute
    // too.
    if (t.empty()) t = whenEmpty;
    return t;
}

std::int64_t whole(const Json& object, std::string_view key) {
    return jsonInt(member(object, key));
}

double real(const Json& object, std::string_view key) {
    return jsonDouble(member(object, key));
}

std::int64_t limited(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    // With bounds 0 and 100, -5 gives 0 and 120 gives 100.
    return value < lowest ? lowest : value > highest ? highest : value;
}

std::string strictText(const Json& object, std::string_view key, const std::string& fallback,
                       std::string_view what) {
    // The fallback passes through the same UTF-8 conversion as a stored text.
    return toValidUtf8(strictString(member(object, key), fallback, what));
}

}  // namespace tessaro::fields
