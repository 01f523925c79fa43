/*
 * Turns JSON text into an ordered tree, writes a tree back as compact text, and reads single
 * values out of it leniently or strictly. For reading, parseJson hands the parser's events to
 * DomBuilder, which appends each value to the innermost open container and keeps a key index
 * beside it to catch duplicates. For writing, encodeInto walks the tree and sends its pieces to a
 * TextOut. The readers at the end take the pointer that member() returns, where nullptr stands for
 * both a missing member and a JSON null. Pointers handed out refer into the caller's tree and last
 * only as long as it stays unchanged.
 */
#include "app/data/json.h"

#include "app/data/numbers.h"
#include "app/data/text.h"
#include "app/data/text_out.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tessaro {

namespace {

bool nonFinite(double v) {
    return !std::isfinite(v);
}

// The ordered object's storage, for access by position and appending without its linear key search.
std::vector<std::pair<const std::string, Json>>& asVector(Json::object_t& obj) {
    // ordered_json's object type derives from this vector, so this is the same storage and not a
    // copy. An append made through it skips the duplicate check, so the caller must look the key
    // up first.
    return obj;
}
using MemberStorage = std::vector<std::pair<const std::string, Json>>;

// Finds a member of an object being built by its key. Small objects are searched directly; from
// kIndexFrom members on, an open-addressing table of positions keeps each look-up constant.
class KeyIndex {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Gives the member's position in `storage`, or npos. With a table, the search starts at the
    // slot the hash selects and steps forward, wrapping at the end, until it meets the key or an
    // empty slot. The loop has no other exit: it relies on added() keeping the table at most half
    // full.
    std::size_t find(const MemberStorage& storage, const std::string& key) const {
        if (slots_.empty()) {
            for (std::size_t i = 0; i < storage.size(); ++i) {
                if (storage[i].first == key) return i;
            }
            return npos;
        }
        const std::size_t hash = std::hash<std::string>{}(key);
        // Works as a modulo only because the table size is a power of two: 64 at first, then
        // doubled.
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
            const Slot& slot = slots_[s];
            if (slot.position == 0) return npos;
            // The stored hash spares a visit to the member, which is far away in memory, on most mismatches.
            if (slot.hash == hash && storage[slot.position - 1].first == key) return slot.position - 1;
        }
    }

    // Records the member just appended to `storage`.
    void added(const MemberStorage& storage) {
        if (slots_.empty()) {
            // The 16th member triggers the first table. rebuild() enters all members including the
            // newest, so no separate insert follows.
            if (storage.size() < kIndexFrom) return;
            rebuild(storage, 64);
            return;
        }
        // Keeps at least half the slots empty. With 64 slots, the 32nd member still fits (64 > 64
        // is false), while the 33rd gives 66 and moves everything to 128 slots.
        if (storage.size() * 2 > slots_.size()) {
            rebuild(storage, slots_.size() * 2);
            return;
        }
        insert(std::hash<std::string>{}(storage.back().first), storage.size() - 1);
    }

  private:
    static constexpr std::size_t kIndexFrom = 16;

    struct Slot {
        std::size_t hash = 0;
        std::size_t position = 0;  // index + 1; 0 marks an empty slot
    };

    // Slots hold positions and not pointers, so the table stays right when `storage` reallocates
    // as it grows.
    void rebuild(const MemberStorage& storage, std::size_t size) {
        slots_.assign(size, Slot{});
        for (std::size_t i = 0; i < storage.size(); ++i)
            insert(std::hash<std::string>{}(storage[i].first), i);
    }
    // Does not compare keys: the caller must already know that the key is new, and a free slot
    // must exist or the search would not end.
    void insert(std::size_t hash, std::size_t index) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = hash & mask;
        while (slots_[s].position != 0) s = (s + 1) & mask;
        slots_[s] = Slot{hash, index + 1};
    }

    std::vector<Slot> slots_;
};

// Builds the document from parser events. Members are appended to an object's storage directly, with a
// hash of the keys for duplicates, because the ordered object's own insert searches linearly and would make
// a large object quadratic to read.
class DomBuilder : public nlohmann::json_sax<Json> {
  public:
    explicit DomBuilder(Json& root) : root_(root) {}

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool v) override { return put(Json(v)); }
    bool number_integer(number_integer_t v) override { return put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        // Stored integers are whole numbers of int64; anything larger is clamped, as every reader would.
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return put(Json(std::numeric_limits<std::int64_t>::max()));
        }
        // Held as signed, so a tree from parseJson has one integer kind only.
        return put(Json(static_cast<std::int64_t>(v)));
    }
    bool number_float(number_float_t, const string_t& text) override {
        // Re-read the token ourselves: the parser's own conversion depends on the C locale.
        double v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole token must be used up and give a finite double; a partial read would silently
        // change the number.
        if (ec != std::errc() || end != text.data() + text.size() || nonFinite(v)) {
            throw JsonError("a number could not be read: " + text);
        }
        return put(Json(v));
    }
    bool string(string_t& v) override { return put(Json(std::move(v))); }
    bool binary(binary_t&) override { throw JsonError("binary values are not JSON"); }

    bool start_object(std::size_t) override {
        open(Json::object());
        keys_.emplace_back();
        return true;
    }
    // The key waits here for its value. One field is enough for nested objects, because open()
    // stores the inner container under this key before the inner object's first key arrives.
    bool key(string_t& k) override {
        pendingKey_ = std::move(k);
        return true;
    }
    bool end_object() override {
        // Both stacks shrink together, so that keys_.back() is again the index of the container at
        // stack_.back().
        keys_.pop_back();
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        open(Json::array());
        keys_.emplace_back();
        return true;
    }
    bool end_array() override {
        keys_.pop_back();
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // Throws where returning false would only stop the parser, so that the byte position and
        // the reason reach the caller.
        throw JsonError("the text is not valid JSON at byte " + std::to_string(position) + ": " + e.what());
    }

  private:
    // Stores a value where the document has reached: as the root, at the end of the open array, or
    // under pendingKey_ in the open object. Returns its address, which open() needs to make a
    // container the new parent. Containers pass through here too and so count as values.
    Json* put(Json&& v) {
        if (++values_ > kMaxJsonValues) {
            throw JsonError("the JSON text holds more than " + std::to_string(kMaxJsonValues) + " values");
        }
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            auto& arr = parent.get_ref<Json::array_t&>();
            arr.push_back(std::move(v));
            return &arr.back();
        }
        auto& storage = asVector(parent.get_ref<Json::object_t&>());
        const std::size_t existing = keys_.back().find(storage, pendingKey_);
        // A repeated key overwrites the value in place: {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}.
        // If the old value was a container it is already closed, so nothing in stack_ points into
        // it.
        if (existing != KeyIndex::npos) {
            Json& slot = storage[existing].second;
            slot = std::move(v);
            return &slot;
        }
        storage.emplace_back(std::move(pendingKey_), std::move(v));
        // Must follow the append, since added() hashes the key of the last member in `storage`.
        keys_.back().added(storage);
        return &storage.back().second;
    }

    void open(Json&& container) {
        // Checked before the container is stored. stack_ holds those already open, so 64 nested
        // levels pass and the 65th fails.
        if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
            throw JsonError("the JSON text nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        if (++containers_ > kMaxJsonContainers) {
            throw JsonError("the JSON text holds more than " + std::to_string(kMaxJsonContainers) +
                            " objects and arrays");
        }
        stack_.push_back(put(std::move(container)));
    }

    Json& root_;
    // Open containers; each one is the last element of its parent, which does not grow while it is open.
    std::vector<Json*> stack_;
    // One index per entry of stack_. Arrays get one as well, though unused, so that the two stacks
    // stay in step.
    std::vector<KeyIndex> keys_;
    std::size_t values_ = 0;
    std::size_t containers_ = 0;
    std::string pendingKey_;
};

const std::vector<std::pair<const std::string, Json>>& asVector(const Json::object_t& obj) {
    return obj;
}

std::int64_t clampToInt64(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kMax = 9223372036854775807.0;  // rounds to 2^63
    if (v >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (v <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);  // truncates toward zero
}

void encodeInto(TextOut& out, const Json& v) {
    // Containers are walked with an explicit stack so that no document shape can exhaust the call stack.
    struct Frame {
        // A container being written and the index of its next child. Each turn of the loop writes
        // one child or the closing bracket; for [1,[2]] the inner array gets its own frame, and
        // the outer one resumes at index 2 and closes.
        const Json* container;
        std::size_t index;
    };
    std::vector<Frame> stack;
    auto emitScalar = [&out](const Json& x) {
        switch (x.type()) {
            case Json::value_t::null:
                out.put("null");
                break;
            case Json::value_t::boolean:
                out.put(x.get<bool>() ? "true" : "false");
                break;
            case Json::value_t::number_integer:
                putWhole(out, x.get<std::int64_t>());
                break;
            case Json::value_t::number_unsigned:
                putWhole(out, x.get<std::uint64_t>());
                break;
            case Json::value_t::number_float:
                putReal(out, x.get<double>());
                break;
            case Json::value_t::string:
                putJsonText(out, x.get_ref<const std::string&>());
                break;
            default:
                // Reached by the library's binary and discarded kinds, which have no JSON form.
                throw JsonError("this value cannot be written as JSON");
        }
    };
    auto enter = [&](const Json& x) {
        if (x.is_object()) {
            out.put('{');
            stack.push_back({&x, 0});
        } else if (x.is_array()) {
            out.put('[');
            stack.push_back({&x, 0});
        } else {
            emitScalar(x);
        }
    };
    enter(v);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.container->is_object()) {
            const auto& obj = asVector(f.container->get_ref<const Json::object_t&>());
            if (f.index == obj.size()) {
                out.put('}');
                stack.pop_back();
                continue;
            }
            if (f.index > 0) out.put(',');
            // The index must advance before enter(), which may push a frame and reallocate
            // `stack`, leaving `f` dangling. `key` and `value` refer into the document and stay
            // valid.
            const auto& [key, value] = obj[f.index++];
            putJsonText(out, key);
            out.put(':');
            enter(value);
        } else {
            const auto& arr = f.container->get_ref<const Json::array_t&>();
            if (f.index == arr.size()) {
                out.put(']');
                stack.pop_back();
                continue;
            }
            if (f.index > 0) out.put(',');
            enter(arr[f.index++]);
        }
    }
}

}  // namespace

Json parseJson(std::string_view text) {
    // The parser takes a NUL byte for the end of the text, which would let anything after one through.
    if (text.find('\0') != std::string_view::npos) throw JsonError("the text holds a NUL byte");
    Json root;
    DomBuilder builder(root);
    try {
        // The last argument makes the parser insist on the end of the text after the value, so "1
        // 2" is refused.
        if (!Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                             true)) {
            throw JsonError("the text is not valid JSON");
        }
    } catch (const JsonError&) {
        // DomBuilder's own errors already carry their full message; caught first, they escape the
        // second prefix added below.
        throw;
    } catch (const std::exception& e) {
        throw JsonError(std::string("the text is not valid JSON: ") + e.what());
    }
    return root;
}

// Takes the sign off, lets to_chars choose the fewest digits that read back exactly, then splits
// the text at the 'e'. 1234.5 is printed as "1.2345e+03"; dropping the point leaves "12345", and
// the exponent is 3. The value must be finite, because "inf" and "nan" have no exponent part to
// split at.
DecimalDigits shortestDigits(double value) {
    // Shortest round-trip digits in scientific form, e.g. "1.2345e+02".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t ePos = sci.find('e');
    DecimalDigits out;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') out.digits.push_back(c);
    }
    const std::string_view expText = sci.substr(ePos + 1);
    // from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(),
                    out.exponent);
    return out;
}

std::string formatReal(double value) {
    std::string out;
    {
        TextOut writer(out);
        putReal(writer, value);
    }
    return out;
}

// The inner block ends the writer's life before `out` is returned, so the string is not handed on
// while a writer still refers to it.
std::string encodeJson(const Json& value) {
    std::string out;
    {
        TextOut writer(out);
        encodeInto(writer, value);
    }
    return out;
}

// Compares keys one after another from the front, so the cost grows with the object's size; a
// caller that needs many members of a large object pays for each search anew.
const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto& obj = object.get_ref<const Json::object_t&>();
    for (const auto& [k, v] : obj) {
        if (k == key) return v.is_null() ? nullptr : &v;
    }
    return nullptr;
}

// A string comes back as its bare content, without quotes or escapes. Other kinds come back as
// their JSON text: true gives "true", 5.0 gives "5.0" and [1,2] gives "[1,2]".
std::string jsonString(const Json* value) {
    if (value == nullptr || value->is_null()) return {};
    if (value->is_string()) return value->get<std::string>();
    // Handled ahead of encodeJson, which fails on a real that is not finite.
    if (value->is_number_float() && nonFinite(value->get<double>())) {
        const double v = value->get<double>();
        return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
    }
    try {
        return encodeJson(*value);
    } catch (const JsonError&) {
        return {};  // a container holding a non-finite real has no plain text form
    }
}

std::int64_t jsonInt(const Json* value) {
    if (value == nullptr || value->is_null()) return 0;
    if (value->is_number_float()) return clampToInt64(value->get<double>());
    // Must come before the is_number_integer test, which the library also answers with true for
    // unsigned values; a large one would then skip the clamp. Trees from parseJson hold no
    // unsigned values, but trees built in code can.
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return u > kMax ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(u);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    // Strings, flags and containers are tried through their text, so the string "42" counts as a
    // number and text that does not parse gives 0.
    return parseWholeNumber(jsonString(value)).value_or(0);
}

double jsonDouble(const Json* value) {
    return jsonOptionalDouble(value).value_or(0.0);
}

// Keeps "no number" apart from a stored 0, which jsonDouble merges. A real that is not finite
// counts as no number.
std::optional<double> jsonOptionalDouble(const Json* value) {
    if (value == nullptr || value->is_null()) return std::nullopt;
    if (value->is_number()) {
        const double v = value->get<double>();
        if (nonFinite(v)) return std::nullopt;
        return v;
    }
    return parseReal(jsonString(value));
}

// The pointers refer to the elements inside `value`, so the list must not outlive or survive a
// change to that array. A null element is not an object either and fails the whole list.
std::vector<const Json*> parseMapList(const Json* value) {
    std::vector<const Json*> out;
    if (value == nullptr || !value->is_array()) return out;
    out.reserve(value->size());
    for (const Json& element : *value) {
        if (!element.is_object()) throw JsonError("a list holds an element that is not an object");
        out.push_back(&element);
    }
    return out;
}

// Only a real JSON false turns the flag off; the string "false", the number 0 and null all leave
// it on.
bool jsonFlagDefaultTrue(const Json* value) {
    return !(value != nullptr && value->is_boolean() && !value->get<bool>());
}

bool jsonFlagDefaultFalse(const Json* value) {
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

// A null found through member() arrives as nullptr and gives the fallback. A pointer to an actual
// null value is a present value of the wrong kind and fails.
std::string strictString(const Json* value, const std::string& fallback, std::string_view what) {
    if (value == nullptr) return fallback;
    if (!value->is_string()) throw JsonError(std::string(what) + " must be a text");
    return value->get<std::string>();
}

double strictNumber(const Json* value, double fallback, std::string_view what) {
    if (value == nullptr) return fallback;
    // Whole numbers pass as well and are converted to double, which is exact up to 2^53.
    if (!value->is_number()) throw JsonError(std::string(what) + " must be a number");
    const double v = value->get<double>();
    if (nonFinite(v)) throw JsonError(std::string(what) + " must be a finite number");
    return v;
}

bool strictFlag(const Json* value, bool fallback, std::string_view what) {
    if (value == nullptr) return fallback;
    if (!value->is_boolean()) throw JsonError(std::string(what) + " must be true or false");
    return value->get<bool>();
}

}  // namespace tessaro
