#include "app/data/record_fields.h"

#include "app/data/ids.h"
#include "app/data/text.h"

namespace tessaro::fields {

std::string text(const Json& object, std::string_view key) {
    return toValidUtf8(jsonString(member(object, key)));
}

std::string textOr(const Json& object, std::string_view key, std::string_view whenEmpty) {
    std::string t = text(object, key);
    if (t.empty()) t = whenEmpty;
    return t;
}

std::string id(const Json& object, std::string_view key) {
    std::string t = text(object, key);
    if (t.empty()) t = newId();
    return t;
}

std::optional<std::string> optionalText(const Json& object, std::string_view key) {
    if (member(object, key) == nullptr) return std::nullopt;
    return text(object, key);
}

std::int64_t whole(const Json& object, std::string_view key) {
    return jsonInt(member(object, key));
}

double real(const Json& object, std::string_view key) {
    return jsonDouble(member(object, key));
}

std::optional<double> optionalReal(const Json& object, std::string_view key) {
    const Json* v = member(object, key);
    if (v == nullptr) return std::nullopt;
    return jsonDouble(v);
}

LocalTime time(const Json& object, std::string_view key) {
    if (auto t = tryParseTime(jsonString(member(object, key)))) return *t;
    return epochLocal();
}

std::int64_t limited(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    return value < lowest ? lowest : value > highest ? highest : value;
}

std::string strictText(const Json& object, std::string_view key, const std::string& fallback,
                       std::string_view what) {
    return toValidUtf8(strictString(member(object, key), fallback, what));
}

}  // namespace tessaro::fields
