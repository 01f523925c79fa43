/*
 * Turns record members into JSON and back by overload: the rule kept in a record's field table is
 * passed as the last argument, and its type picks the readTree or treeValue to call. fromTree and
 * toTree walk that table, so both directions share one list of keys and members. A new rule
 * therefore needs a fitting function on both sides.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/data/ids.h"
#include "app/data/json.h"
#include "app/data/record_schema.h"
#include "app/data/text.h"

// The JSON tree's side of the record tables: each rule's lenient reading of a stored member (nullptr when it
// is missing or null) and its written value. Behind every table record's fromJson and toJson.
namespace tessaro::schema {

inline std::string treeText(const Json* v) {
    return toValidUtf8(jsonString(v));
}

inline void readTree(const Json* v, std::string& m, Text) {
    m = treeText(v);
}
inline void readTree(const Json* v, std::string& m, Id) {
    m = treeText(v);
    // A record stored without an id gets a new one at each reading, so the id lasts only once the
    // record is written back.
    if (m.empty()) m = newId();
}
inline void readTree(const Json* v, std::string& m, TextOr r) {
    m = treeText(v);
    // Replaces a stored empty text too, not just a missing one.
    if (m.empty()) m = r.whenEmpty;
}
inline void readTree(const Json* v, std::int64_t& m, Whole) {
    m = jsonInt(v);
}
inline void readTree(const Json* v, double& m, Real) {
    m = jsonDouble(v);
}
inline void readTree(const Json* v, double& m, RealOr r) {
    m = jsonOptionalDouble(v).value_or(r.whenNone);
}
inline void readTree(const Json* v, LocalTime& m, Time) {
    const auto t = tryParseTime(jsonString(v));
    // A text that is no time becomes epochLocal(), so the member still holds a time; OptionalTime
    // leaves it empty instead.
    m = t ? *t : epochLocal();
}
inline void readTree(const Json* v, bool& m, FlagTrue) {
    m = jsonFlagDefaultTrue(v);
}
inline void readTree(const Json* v, bool& m, FlagFalse) {
    m = jsonFlagDefaultFalse(v);
}
inline void readTree(const Json* v, int& m, Limited r) {
    const std::int64_t w = jsonInt(v);
    // Limited while still 64 bits wide, then narrowed. With limits 0 and 100, 4294967297 gives
    // 100; narrowed first it would become 1 and pass.
    m = static_cast<int>(w < r.lowest ? r.lowest : w > r.highest ? r.highest : w);
}
inline void readTree(const Json* v, std::optional<std::string>& m, OptionalText) {
    // Only a missing or null member gives no value; one of another kind counts as present, with
    // whatever treeText makes of it.
    m = v == nullptr ? std::nullopt : std::optional(treeText(v));
}
inline void readTree(const Json* v, std::optional<std::int64_t>& m, OptionalWhole) {
    m = v == nullptr ? std::nullopt : std::optional(jsonInt(v));
}
inline void readTree(const Json* v, std::optional<double>& m, OptionalReal) {
    m = v == nullptr ? std::nullopt : std::optional(jsonDouble(v));
}
inline void readTree(const Json* v, std::optional<LocalTime>& m, OptionalTime) {
    m = v == nullptr ? std::nullopt : tryParseTime(jsonString(v));
}
template <class Enum>
void readTree(const Json* v, Enum& m, Name<Enum> r) {
    m = r.fromName(jsonString(v));
}
template <class Record>
void readTree(const Json* v, std::vector<Record>& m, List) {
    const auto elements = parseMapList(v);
    m.clear();
    m.reserve(elements.size());
    // Nested records go through their own fromJson, and so through their own tables.
    for (const Json* element : elements) m.push_back(Record::fromJson(*element));
}
void readTree(const Json* v, std::vector<std::string>& m, Texts);
void readTree(const Json* v, tessaro::ExamMarks& m, ExamMarks);
void readTree(const Json* v, MarkMap& m, Marks);

inline Json treeValue(const std::string& m, Text) {
    return m;
}
inline Json treeValue(const std::string& m, Id) {
    return m;
}
inline Json treeValue(const std::string& m, TextOr) {
    return m;
}
// The constraint keeps this open Rule from taking texts, enums and lists, which have their own
// overloads.
template <class Number, class Rule>
requires std::is_arithmetic_v<Number> Json treeValue(Number m, Rule) {
    return m;
}
inline Json treeValue(const LocalTime& m, Time) {
    return m.toText();
}
// No value is written as null, which is read back as no value. A LocalTime must become text first,
// hence the separate branch.
template <class T, class Rule>
Json treeValue(const std::optional<T>& m, Rule) {
    if constexpr (std::is_same_v<T, LocalTime>)
        return m ? Json(m->toText()) : Json(nullptr);
    else
        return m ? Json(*m) : Json(nullptr);
}
template <class Enum>
Json treeValue(Enum m, Name<Enum>) {
    return std::string(enumName(m));
}
template <class Record>
Json treeValue(const std::vector<Record>& m, List) {
    Json out = Json::array();
    for (const auto& r : m) out.push_back(r.toJson());
    return out;
}
Json treeValue(const std::vector<std::string>& m, Texts);
Json treeValue(const tessaro::ExamMarks& m, ExamMarks);
Json treeValue(const MarkMap& m, Marks);

// The record's members read from a stored object by its table into `r` (fresh: its own defaults), which is
// returned.
template <class Record>
Record fromTree(const Json& object, Record r) {
    // Each reader assigns its member even for nullptr, so for a missing key the rule decides the
    // value, not the member's initialiser in the struct.
    forEachField<Record>([&](const auto& f) { readTree(member(object, f.key), r.*f.member, f.rule); });
    return r;
}

// The record's stored object, its members in its table's order.
template <class Record>
Json toTree(const Record& r) {
    Json j = Json::object();
    forEachField<Record>([&](const auto& f) { j[std::string(f.key)] = treeValue(r.*f.member, f.rule); });
    return j;
}

}  // namespace tessaro::schema
