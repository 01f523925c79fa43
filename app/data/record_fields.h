#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/json.h"
#include "app/data/local_time.h"
#include "app/data/text.h"

// The field readers and writers of the records outside the tables of record_schema.h (the settings, the
// strict held bills). Each reader takes the stored
// object and a key; a missing member and a JSON null are the same input. Every text comes out as valid UTF-8.
namespace tessaro::fields {

std::string text(const Json& object, std::string_view key);
// The text, or `whenEmpty` when the stored text is empty.
std::string textOr(const Json& object, std::string_view key, std::string_view whenEmpty);
std::int64_t whole(const Json& object, std::string_view key);
double real(const Json& object, std::string_view key);
std::int64_t limited(std::int64_t value, std::int64_t lowest, std::int64_t highest);

// Strict text: a present value that is not a text fails with JsonError naming `what`.
std::string strictText(const Json& object, std::string_view key, const std::string& fallback,
                       std::string_view what);

// Texts handed to a constructor, made valid UTF-8.
inline std::string valid(std::string text) {
    return toValidUtf8(text);
}

// A list of records as a JSON array of their objects.
template <class List>
Json arrayOf(const List& records) {
    Json out = Json::array();
    for (const auto& r : records) out.push_back(r.toJson());
    return out;
}

}  // namespace tessaro::fields
