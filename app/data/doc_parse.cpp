#include "app/data/doc_parse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <simdjson.h>

#include "app/data/counter_records.h"
#include "app/data/doc_readers.h"
#include "app/data/ids.h"
#include "app/data/money_records.h"
#include "app/data/numbers.h"
#include "app/data/record_fields.h"
#include "app/data/record_schema.h"
#include "app/data/school_records.h"
#include "app/data/text.h"

namespace tessaro {

namespace {

using Element = simdjson::dom::element;
using Type = simdjson::dom::element_type;

// The text must go through the tree reader: the fast reading might not give what the tree gives.
struct NeedsTree {};

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// The tree clamps stored integers above the int64 range as it reads them.
std::int64_t clampedUnsigned(std::uint64_t v) {
    return v > static_cast<std::uint64_t>(kInt64Max) ? kInt64Max : static_cast<std::int64_t>(v);
}

std::int64_t truncatedToInt64(double v) {
    constexpr double kMax = 9223372036854775807.0;  // rounds to 2^63
    if (v >= kMax) return kInt64Max;
    if (v <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::string_view stringOf(Element e) {
    std::string_view s;
    if (e.get(s) != simdjson::SUCCESS) return {};
    return s;
}

// The value as the tree holds it, for the rare texts that need the tree's own writing (a record's text field
// holding an object or array).
Json toTree(Element e) {
    switch (e.type()) {
        case Type::ARRAY: {
            Json out = Json::array();
            for (Element x : e.get_array()) out.push_back(toTree(x));
            return out;
        }
        case Type::OBJECT: {
            Json out = Json::object();
            // A key given twice keeps its first position and its last value, as the tree's reader keeps it.
            for (simdjson::dom::key_value_pair field : e.get_object())
                out[std::string(field.key)] = toTree(field.value);
            return out;
        }
        case Type::STRING:
            return Json(std::string(stringOf(e)));
        case Type::INT64:
            return Json(std::int64_t(e.get_int64()));
        case Type::UINT64:
            return Json(clampedUnsigned(e.get_uint64()));
        case Type::DOUBLE:
            return Json(double(e.get_double()));
        case Type::BOOL:
            return Json(bool(e.get_bool()));
        case Type::NULL_VALUE:
            break;
    }
    return Json(nullptr);
}

// ---- The lenient rules, each giving what the tree's reader gives for the same stored value (null being
// the same as a missing member).

std::string text(Element e) {
    switch (e.type()) {
        case Type::STRING:
            return std::string(stringOf(e));  // the parser took only valid UTF-8
        case Type::NULL_VALUE:
            return {};
        case Type::INT64:
            return std::to_string(std::int64_t(e.get_int64()));
        case Type::UINT64:
            return std::to_string(clampedUnsigned(e.get_uint64()));
        case Type::DOUBLE:
            return formatReal(e.get_double());
        case Type::BOOL:
            return bool(e.get_bool()) ? "true" : "false";
        default:
            return toValidUtf8(encodeJson(toTree(e)));
    }
}

std::int64_t whole(Element e) {
    switch (e.type()) {
        case Type::INT64:
            return e.get_int64();
        case Type::UINT64:
            return clampedUnsigned(e.get_uint64());
        case Type::DOUBLE:
            return truncatedToInt64(e.get_double());
        case Type::STRING:
            return parseWholeNumber(stringOf(e)).value_or(0);
        default:
            return 0;  // null, a flag, or a container, whose text is no whole number
    }
}

std::optional<double> optionalReal(Element e) {
    switch (e.type()) {
        case Type::INT64:
            return static_cast<double>(std::int64_t(e.get_int64()));
        case Type::UINT64:
            return static_cast<double>(clampedUnsigned(e.get_uint64()));
        case Type::DOUBLE:
            return double(e.get_double());
        case Type::STRING:
            return parseReal(stringOf(e));
        default:
            return std::nullopt;
    }
}

double real(Element e) {
    return optionalReal(e).value_or(0.0);
}

bool isNull(Element e) {
    return e.type() == Type::NULL_VALUE;
}

bool flagDefaultTrue(Element e) {
    return !(e.type() == Type::BOOL && !bool(e.get_bool()));
}

bool flagDefaultFalse(Element e) {
    return e.type() == Type::BOOL && bool(e.get_bool());
}

// Only a text can hold a date; any other value's text form cannot be one.
std::optional<LocalTime> optionalTime(Element e) {
    if (e.type() != Type::STRING) return std::nullopt;
    return tryParseTime(stringOf(e));
}

// The names of enums are letters only, which no other value's text form is.
std::string_view storedName(Element e) {
    return e.type() == Type::STRING ? stringOf(e) : std::string_view();
}

}  // namespace

// Builds each record from its stored members by the record's table. Every member is read as it comes, so a
// key given twice ends with its last value, as in the tree; a record list member that holds something other
// than objects fails the record only when it is the member's last value.
struct RecordReader {
    const LocalTime epoch;

    // ---- Each rule's reading of a present member; what the tree's reading gives for the same stored value.

    static void readMember(Element v, std::string& m, schema::Text, bool&) { m = text(v); }
    static void readMember(Element v, std::string& m, schema::Id, bool&) { m = text(v); }
    static void readMember(Element v, std::string& m, schema::TextOr r, bool&) {
        m = text(v);
        if (m.empty()) m = r.whenEmpty;
    }
    static void readMember(Element v, std::int64_t& m, schema::Whole, bool&) { m = whole(v); }
    static void readMember(Element v, double& m, schema::Real, bool&) { m = real(v); }
    static void readMember(Element v, double& m, schema::RealOr r, bool&) {
        m = optionalReal(v).value_or(r.whenNone);
    }
    void readMember(Element v, LocalTime& m, schema::Time, bool&) const {
        m = optionalTime(v).value_or(epoch);
    }
    static void readMember(Element v, bool& m, schema::FlagTrue, bool&) { m = flagDefaultTrue(v); }
    static void readMember(Element v, bool& m, schema::FlagFalse, bool&) { m = flagDefaultFalse(v); }
    static void readMember(Element v, int& m, schema::Limited r, bool&) {
        m = static_cast<int>(fields::limited(whole(v), r.lowest, r.highest));
    }
    static void readMember(Element v, std::optional<std::string>& m, schema::OptionalText, bool&) {
        m = isNull(v) ? std::nullopt : std::optional(text(v));
    }
    static void readMember(Element v, std::optional<std::int64_t>& m, schema::OptionalWhole, bool&) {
        m = isNull(v) ? std::nullopt : std::optional(whole(v));
    }
    static void readMember(Element v, std::optional<double>& m, schema::OptionalReal, bool&) {
        m = isNull(v) ? std::nullopt : std::optional(real(v));
    }
    static void readMember(Element v, std::optional<LocalTime>& m, schema::OptionalTime, bool&) {
        m = isNull(v) ? std::nullopt : optionalTime(v);
    }
    template <class Enum>
    static void readMember(Element v, Enum& m, schema::Name<Enum> r, bool&) {
        m = r.fromName(storedName(v));
    }
    // A list's failure waits in `pending` until the record is read: a later value of the member replaces it.
    template <class Sub>
    void readMember(Element v, std::vector<Sub>& out, schema::List, bool& pending) const {
        out.clear();
        pending = false;
        if (v.type() != Type::ARRAY) return;
        const simdjson::dom::array array = v.get_array();
        for (Element x : array) {
            if (x.type() != Type::OBJECT) {
                out.clear();
                pending = true;
                return;
            }
        }
        out.reserve(array.size());
        for (Element x : array) out.push_back(read<Sub>(x));
    }
    static void readMember(Element v, std::vector<std::string>& m, schema::Texts, bool&) {
        m.clear();
        if (v.type() != Type::ARRAY) return;
        for (Element x : v.get_array()) {
            std::string t = text(x);
            if (!t.empty()) m.push_back(std::move(t));
        }
    }
    static void readMember(Element v, ExamMarks& m, schema::ExamMarks, bool&) {
        m.clear();
        if (v.type() != Type::OBJECT) return;
        for (auto [studentId, bySubject] : v.get_object()) {
            // A member that is not an object is left out, also when it repeats an earlier one.
            if (bySubject.type() != Type::OBJECT) {
                m.erase(std::string(studentId));
                continue;
            }
            auto& entry = m[std::string(studentId)];
            entry.clear();
            for (auto [subject, mark] : bySubject.get_object()) {
                if (const auto value = optionalReal(mark))
                    entry[std::string(subject)] = *value;
                else
                    entry.erase(std::string(subject));
            }
        }
    }
    static void readMember(Element v, MarkMap& m, schema::Marks, bool&) {
        m.clear();
        if (v.type() != Type::OBJECT) return;
        const simdjson::dom::object stored = v.get_object();
        m.reserve(stored.size());
        for (auto [studentId, code] : stored) {
            const auto mark = code.type() == Type::STRING ? markFromCode(stringOf(code)) : std::nullopt;
            if (mark)
                m.insert_or_assign(std::string(studentId), *mark);
            else
                m.erase(std::string(studentId));
        }
    }

    // What a member that is not stored holds, where the record's own default differs from the tree's reading.
    template <class Member, class Rule>
    void missing(Member&, Rule) const {}
    void missing(std::string& m, schema::TextOr r) const { m = r.whenEmpty; }
    void missing(double& m, schema::RealOr r) const { m = r.whenNone; }
    void missing(LocalTime& m, schema::Time) const { m = epoch; }
    template <class Enum>
    void missing(Enum& m, schema::Name<Enum> r) const {
        m = r.fromName("");
    }

    // After the last member: a new id for an empty one, a list's failure.
    template <class Member, class Rule>
    static void finish(Member&, Rule, bool pending) {
        if (pending) throw JsonError("a list holds an element that is not an object");
    }
    static void finish(std::string& m, schema::Id, bool) {
        if (m.empty()) m = newId();
    }

    template <class Record>
    Record read(Element o) const {
        return readFields<Record>(
            o, std::make_index_sequence<std::tuple_size_v<decltype(schema::Schema<Record>::fields)>>());
    }

    template <class Record, std::size_t... I>
    Record readFields(Element o, std::index_sequence<I...>) const {
        constexpr auto& fields = schema::Schema<Record>::fields;
        Record r;
        (missing(r.*std::get<I>(fields).member, std::get<I>(fields).rule), ...);
        bool pending[sizeof...(I)] = {};
        for (auto [key, v] : o.get_object()) {
            (void)((key == std::get<I>(fields).key &&
                    (readMember(v, r.*std::get<I>(fields).member, std::get<I>(fields).rule, pending[I]),
                     true)) ||
                   ...);
        }
        (finish(r.*std::get<I>(fields).member, std::get<I>(fields).rule, pending[I]), ...);
        return r;
    }
};

namespace {

// Texts whose fast reading could differ from the tree's: a NUL byte, an exponent that may underflow (the tree
// refuses a number too small to hold; the fast parser reads it as zero). Escapes that are no character and
// every other difference make the fast parser fail, which sends the text to the tree as well.
bool mayDifferFromTree(std::string_view text) {
    // The tree refuses a NUL byte anywhere, which the fast parser might not.
    if (text.find('\0') != std::string_view::npos) return true;
    for (std::size_t at = 0; (at = text.find('-', at)) != std::string_view::npos; ++at) {
        if (at >= 2 && (text[at - 1] == 'e' || text[at - 1] == 'E') &&
            ((text[at - 2] >= '0' && text[at - 2] <= '9') || text[at - 2] == '.')) {
            return true;
        }
    }
    return false;
}

struct Counts {
    std::size_t values = 0;
    std::size_t containers = 0;
};

void count(Element e, Counts& counts) {
    ++counts.values;
    if (e.type() == Type::ARRAY) {
        ++counts.containers;
        for (Element x : e.get_array()) count(x, counts);
    } else if (e.type() == Type::OBJECT) {
        ++counts.containers;
        for (auto [key, v] : e.get_object()) count(v, counts);
    }
}

// A value takes at least two bytes with its separator and a container at least two, so only texts this long
// can pass the tree's caps on values and containers.
bool withinCaps(std::string_view text, Element root) {
    if (text.size() < 2 * kMaxJsonContainers) return true;
    Counts counts;
    count(root, counts);
    return counts.values <= kMaxJsonValues && counts.containers <= kMaxJsonContainers;
}

}  // namespace

struct DocParser::Impl {
    // The fast parser's depth limit equals the tree's: a deeper text goes to the tree, which refuses it.
    explicit Impl(std::size_t thePieceBytes) : pieceBytes(std::max<std::size_t>(thePieceBytes, 1)) {
        // Should this fail, parsing fails too and every text goes to the tree.
        if (parser.allocate(std::min<std::size_t>(2 * pieceBytes, 1 << 20) + 1024, kMaxJsonDepth) !=
            simdjson::SUCCESS)
            return;
    }

    // A piece's text, made an array of its own, with the room the parser reads past it.
    std::string_view pieceText(std::string_view head, std::string_view elements, std::string_view tail) {
        const std::size_t size = head.size() + elements.size() + tail.size();
        if (pieceCapacity < size + simdjson::SIMDJSON_PADDING) {
            pieceRoom.reset();
            pieceCapacity = size + size / 4 + simdjson::SIMDJSON_PADDING;
            pieceRoom.reset(new char[pieceCapacity]);
        }
        char* at = pieceRoom.get();
        at = std::copy(head.begin(), head.end(), at);
        at = std::copy(elements.begin(), elements.end(), at);
        std::copy(tail.begin(), tail.end(), at);
        std::fill_n(pieceRoom.get() + size, simdjson::SIMDJSON_PADDING, '\0');
        return {pieceRoom.get(), size};
    }

    template <class Record>
    std::optional<std::list<Record>> readInPieces(std::string_view text);

    simdjson::dom::parser parser;
    const std::size_t pieceBytes;
    std::unique_ptr<char[]> pieceRoom;
    std::size_t pieceCapacity = 0;
};

namespace {

constexpr bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where a long list document may be cut into pieces: at commas between two of its elements. A cut is found
// by the text our own writer puts between two records (the end of one, the comma, the first member's key of
// the next), so finding it costs a search, not a reading of the whole text. A cut that falls elsewhere
// (inside a record, whose member holds objects that open with the same key) makes pieces that are no JSON of
// their own, and the document is then read whole. Nothing when the text is not an array of objects or too
// short to cut.
std::vector<std::size_t> cutsOf(std::string_view text, std::size_t pieceBytes) {
    std::vector<std::size_t> cuts;
    if (text.size() <= pieceBytes) return cuts;
    std::size_t at = 0;
    while (at < text.size() && isJsonSpace(text[at])) ++at;
    if (at >= text.size() || text[at] != '[') return cuts;
    ++at;
    while (at < text.size() && isJsonSpace(text[at])) ++at;
    if (at >= text.size() || text[at] != '{') return cuts;
    // The first element's opening up to its first key's colon: `{"id":`.
    const std::size_t colon = text.find(':', at);
    constexpr std::size_t kLongestKey = 40;
    if (colon == std::string_view::npos || colon - at > kLongestKey) return cuts;
    std::string between = "},";
    between.append(text.substr(at, colon + 1 - at));
    for (std::size_t from = at + pieceBytes; from < text.size();) {
        const std::size_t found = text.find(between, from);
        if (found == std::string_view::npos) break;
        cuts.push_back(found + 1);
        from = found + 1 + pieceBytes;
    }
    return cuts;
}

}  // namespace

// A long document is parsed a piece at a time, each piece a few whole elements made an array of its own, so
// that the parser's room stays small: a room the size of the largest document is many megabytes of fresh
// memory for every load. The pieces read as the whole reads: when every piece is a list of at least one
// element, the document is the same elements in one list; when any piece is no JSON, the whole is read.
template <class Record>
std::optional<std::list<Record>> DocParser::Impl::readInPieces(std::string_view text) {
    const std::vector<std::size_t> cuts = cutsOf(text, pieceBytes);
    if (cuts.empty()) return std::nullopt;
    const bool counted = text.size() >= 2 * kMaxJsonContainers;
    Counts counts{1, 1};  // the document's own list
    const RecordReader reader{epochLocal()};
    std::list<Record> out;
    // A record that fails its reading fails the document only when the whole document is JSON within the
    // tree's caps, as the tree would refuse it; the pieces after it are still checked.
    bool notObject = false;
    std::optional<JsonError> refusal;
    for (std::size_t i = 0; i <= cuts.size(); ++i) {
        const std::size_t begin = i == 0 ? 0 : cuts[i - 1] + 1;
        const std::size_t end = i == cuts.size() ? text.size() : cuts[i];
        const std::string_view piece =
            pieceText(i == 0 ? "" : "[", text.substr(begin, end - begin), i == cuts.size() ? "" : "]");
        Element root;
        if (parser.parse(piece.data(), piece.size(), false).get(root) != simdjson::SUCCESS)
            return std::nullopt;
        if (root.type() != Type::ARRAY) return std::nullopt;
        const simdjson::dom::array elements = root.get_array();
        // A piece of no element would hide a comma that the whole does not allow (two in a row).
        if (elements.size() == 0) return std::nullopt;
        if (counted) {
            Counts here;
            count(root, here);
            counts.values += here.values - 1;
            counts.containers += here.containers - 1;
        }
        for (Element e : elements) {
            if (e.type() != Type::OBJECT) notObject = true;
        }
        if (notObject || refusal) continue;
        try {
            for (Element e : elements) out.push_back(reader.read<Record>(e));
        } catch (const JsonError& e) {
            refusal = e;
        }
    }
    if (counted && (counts.values > kMaxJsonValues || counts.containers > kMaxJsonContainers))
        throw NeedsTree{};
    // The whole document's reading checks every element before it reads the first record.
    if (notObject) throw JsonError("a list holds an element that is not an object");
    if (refusal) throw *refusal;
    return out;
}

DocParser::DocParser(std::size_t pieceBytes) : impl_(std::make_unique<Impl>(pieceBytes)) {}
DocParser::~DocParser() = default;

static_assert(ReadBuffer::kSlack >= simdjson::SIMDJSON_PADDING, "the parser reads past the text");

template <class Record>
std::optional<std::list<Record>> DocParser::readList(std::string_view text) {
    return readList<Record>(text, false);
}

template <class Record>
std::optional<std::list<Record>> DocParser::readList(const ReadBuffer& read) {
    return readList<Record>(read.text(), true);
}

template <class Record>
std::optional<std::list<Record>> DocParser::readList(std::string_view text, bool padded) {
    try {
        if (mayDifferFromTree(text)) throw NeedsTree{};
        if (auto records = impl_->readInPieces<Record>(text)) return records;
        Element root;
        // A padded text is parsed where it lies; any other is copied into room the parser pads.
        if (impl_->parser.parse(text.data(), text.size(), !padded).get(root) != simdjson::SUCCESS)
            throw NeedsTree{};
        if (!withinCaps(text, root)) throw NeedsTree{};
        if (root.type() != Type::ARRAY) return std::nullopt;
        const simdjson::dom::array elements = root.get_array();
        for (Element e : elements) {
            if (e.type() != Type::OBJECT) throw JsonError("a list holds an element that is not an object");
        }
        const RecordReader reader{epochLocal()};
        std::list<Record> out;
        for (Element e : elements) out.push_back(reader.read<Record>(e));
        return out;
    } catch (const NeedsTree&) {
    }
    Json doc;
    try {
        doc = parseJson(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    if (!doc.is_array()) return std::nullopt;
    return tessaro::readList<Record>(doc);
}

template std::optional<std::list<Product>> DocParser::readList<Product>(std::string_view);
template std::optional<std::list<Student>> DocParser::readList<Student>(std::string_view);
template std::optional<std::list<Supplier>> DocParser::readList<Supplier>(std::string_view);
template std::optional<std::list<Shift>> DocParser::readList<Shift>(std::string_view);
template std::optional<std::list<StaffMember>> DocParser::readList<StaffMember>(std::string_view);
template std::optional<std::list<ClassGroup>> DocParser::readList<ClassGroup>(std::string_view);
template std::optional<std::list<FeeCharge>> DocParser::readList<FeeCharge>(std::string_view);
template std::optional<std::list<Exam>> DocParser::readList<Exam>(std::string_view);
template std::optional<std::list<Sale>> DocParser::readList<Sale>(std::string_view);
template std::optional<std::list<StockMove>> DocParser::readList<StockMove>(std::string_view);
template std::optional<std::list<AccountEntry>> DocParser::readList<AccountEntry>(std::string_view);
template std::optional<std::list<AttendanceDay>> DocParser::readList<AttendanceDay>(std::string_view);
template std::optional<std::list<Product>> DocParser::readList<Product>(const ReadBuffer&);
template std::optional<std::list<Student>> DocParser::readList<Student>(const ReadBuffer&);
template std::optional<std::list<Supplier>> DocParser::readList<Supplier>(const ReadBuffer&);
template std::optional<std::list<Shift>> DocParser::readList<Shift>(const ReadBuffer&);
template std::optional<std::list<StaffMember>> DocParser::readList<StaffMember>(const ReadBuffer&);
template std::optional<std::list<ClassGroup>> DocParser::readList<ClassGroup>(const ReadBuffer&);
template std::optional<std::list<FeeCharge>> DocParser::readList<FeeCharge>(const ReadBuffer&);
template std::optional<std::list<Exam>> DocParser::readList<Exam>(const ReadBuffer&);
template std::optional<std::list<Sale>> DocParser::readList<Sale>(const ReadBuffer&);
template std::optional<std::list<StockMove>> DocParser::readList<StockMove>(const ReadBuffer&);
template std::optional<std::list<AccountEntry>> DocParser::readList<AccountEntry>(const ReadBuffer&);
template std::optional<std::list<AttendanceDay>> DocParser::readList<AttendanceDay>(const ReadBuffer&);

}  // namespace tessaro
