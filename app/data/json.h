#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tessaro {

// Objects keep their members in the order written, so that a record's keys stay in its table order.
using Json = nlohmann::ordered_json;

// A stored document that is not JSON, nests too deeply or holds a value of a kind that a strict reader
// refuses.
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kMaxJsonDepth = 64;
// About twice what a document at the size limit holds in the densest stored shape (fee charges: some 15 bytes
// a value and 50 bytes an object or array, so 4.5 million values and 1.3 million containers in 64 MiB); they
// keep a hostile document from taking seconds and gigabytes to read.
inline constexpr std::size_t kMaxJsonValues = 10'000'000;
inline constexpr std::size_t kMaxJsonContainers = 3'000'000;

// The one way stored JSON text is read. Objects and arrays nested deeper than kMaxJsonDepth, more values or
// containers than the caps above, malformed text, invalid UTF-8, a NUL byte anywhere and anything but white
// space after the value fail with JsonError. Duplicate keys keep
// their first position and their last value. Numbers are read with from_chars, independent of the C locale.
Json parseJson(std::string_view text);

// Compact JSON text: no white space, members in the order held, integers in decimal, reals in their shortest
// exact form (always with a fraction or an exponent), only '"', '\\' and control characters escaped.
// Invalid UTF-8 inside strings is written as U+FFFD so that the text always reads back.
// A real that is not finite fails with JsonError.
std::string encodeJson(const Json& value);

// The shortest decimal digits that read back as the magnitude of a finite real, with the power of ten of the
// first digit: 1234.5 gives {"12345", 3}, 0.05 gives {"5", -2}, 0 gives {"0", 0}.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};
DecimalDigits shortestDigits(double value);

// The shortest text of a finite real that reads back exactly, as encodeJson writes it (5.0, 1.5, 1e+21,
// 1e-7).
std::string formatReal(double value);

// ---- Lenient readers of stored values. Each takes a member of a stored object; a missing member and a JSON
// null are the same input: nullptr.

// The member `key` of `object`, or nullptr when `object` is not an object, has no such member, or holds null.
const Json* member(const Json& object, std::string_view key);

std::string jsonString(const Json* value);
std::int64_t jsonInt(const Json* value);
double jsonDouble(const Json* value);
std::optional<double> jsonOptionalDouble(const Json* value);
// A JSON array whose elements are all objects; any other value gives an empty list. An element that is not an
// object fails the read with JsonError.
std::vector<const Json*> parseMapList(const Json* value);
// Flags: the default holds unless the stored value is exactly the JSON flag of the other value.
bool jsonFlagDefaultTrue(const Json* value);
bool jsonFlagDefaultFalse(const Json* value);

// Strict readers for the few records whose fields must have the right kind: absent (nullptr) gives the
// fallback, a present value of another kind fails with JsonError naming `what`.
std::string strictString(const Json* value, const std::string& fallback, std::string_view what);
double strictNumber(const Json* value, double fallback, std::string_view what);
bool strictFlag(const Json* value, bool fallback, std::string_view what);

}  // namespace tessaro
