#include "app/data/doc_write.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "app/data/record_schema.h"
#include "app/data/side_by_side.h"

namespace tessaro {

namespace {

// A member's name. One written in this file is plain ASCII: it is kept written out, quoted and with its
// colon, in a block of fixed size that is copied whole, without a call for each member of each record. A
// stored name (a student id, a subject) is escaped like any stored text.
class Key {
  public:
    static constexpr std::size_t kBlock = 24;

    // A name of a record's table, written out when the program is compiled.
    consteval explicit Key(std::string_view name, int /*tableName*/) : length_(name.size() + 3) {
        if (name.size() + 3 > kBlock) throw "a member name that long needs a larger block";
        written_[0] = '"';
        for (std::size_t i = 0; i < name.size(); ++i) written_[i + 1] = name[i];
        written_[name.size() + 1] = '"';
        written_[name.size() + 2] = ':';
    }
    static Key stored(std::string_view text) { return Key(text); }

    void putAfter(TextOut& out, bool first) const {
        if (length_ == 0) {
            if (!first) out.put(',');
            putJsonText(out, stored_);
            out.put(':');
            return;
        }
        char* p = out.room(kBlock + 1);
        if (!first) *p++ = ',';
        std::memcpy(p, written_, kBlock);
        out.advance(length_ + (first ? 0 : 1));
    }

  private:
    explicit Key(std::string_view text) : stored_(text) {}

    char written_[kBlock] = {};
    std::size_t length_ = 0;
    std::string_view stored_;
};

// Writes one object's members in the order they are added, as encodeJson writes the record's object.
class ObjectWriter {
  public:
    explicit ObjectWriter(TextOut& out) : out_(out) { out_.put('{'); }
    ~ObjectWriter() { out_.put('}'); }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    ObjectWriter& text(Key key, std::string_view value) {
        name(key);
        putJsonText(out_, value);
        return *this;
    }
    ObjectWriter& whole(Key key, std::int64_t value) {
        name(key);
        putWhole(out_, value);
        return *this;
    }
    ObjectWriter& real(Key key, double value) {
        name(key);
        putReal(out_, value);
        return *this;
    }
    ObjectWriter& flag(Key key, bool value) {
        name(key);
        out_.put(value ? "true" : "false");
        return *this;
    }
    ObjectWriter& time(Key key, const LocalTime& value) {
        name(key);
        char* const start = out_.room(LocalTime::kMaxText + 2);
        start[0] = '"';
        const std::size_t length = value.textInto(start + 1);
        start[length + 1] = '"';
        out_.advance(length + 2);
        return *this;
    }
    ObjectWriter& null(Key key) {
        name(key);
        out_.put("null");
        return *this;
    }
    template <class T, class Write>
    ObjectWriter& optional(Key key, const std::optional<T>& value, Write write) {
        if (!value) return null(key);
        return (this->*write)(key, *value);
    }
    template <class List>
    ObjectWriter& list(Key key, const List& records) {
        name(key);
        out_.put('[');
        bool first = true;
        for (const auto& r : records) {
            if (!first) out_.put(',');
            first = false;
            appendJson(out_, r);
        }
        out_.put(']');
        return *this;
    }
    // The member's name; its value follows.
    TextOut& member(Key key) {
        name(key);
        return out_;
    }

  private:
    void name(Key key) {
        key.putAfter(out_, first_);
        first_ = false;
    }

    TextOut& out_;
    bool first_ = true;
};

}  // namespace

namespace {

template <class Record, std::size_t I>
inline constexpr Key kTableKey{std::get<I>(schema::Schema<Record>::fields).key, 0};

// ---- Each rule's written form: what encodeJson writes for the tree's value of the member.

void put(ObjectWriter& w, Key key, const std::string& m, schema::Text) {
    w.text(key, m);
}
void put(ObjectWriter& w, Key key, const std::string& m, schema::Id) {
    w.text(key, m);
}
void put(ObjectWriter& w, Key key, const std::string& m, schema::TextOr) {
    w.text(key, m);
}
template <class Whole, class Rule>
requires std::is_integral_v<Whole> &&
    (!std::is_same_v<Whole, bool>)void put(ObjectWriter& w, Key key, Whole m, Rule) {
    w.whole(key, m);
}
template <class Rule>
void put(ObjectWriter& w, Key key, double m, Rule) {
    w.real(key, m);
}
template <class Rule>
void put(ObjectWriter& w, Key key, bool m, Rule) {
    w.flag(key, m);
}
void put(ObjectWriter& w, Key key, const LocalTime& m, schema::Time) {
    w.time(key, m);
}
template <class T, class Rule>
void put(ObjectWriter& w, Key key, const std::optional<T>& m, Rule rule) {
    if (m)
        put(w, key, *m, rule);
    else
        w.null(key);
}
void put(ObjectWriter& w, Key key, const std::string& m, schema::OptionalText) {
    w.text(key, m);
}
void put(ObjectWriter& w, Key key, const LocalTime& m, schema::OptionalTime) {
    w.time(key, m);
}
template <class Enum>
void put(ObjectWriter& w, Key key, Enum m, schema::Name<Enum>) {
    w.text(key, enumName(m));
}
template <class Record>
void put(ObjectWriter& w, Key key, const std::vector<Record>& m, schema::List) {
    w.list(key, m);
}
void put(ObjectWriter& w, Key key, const std::vector<std::string>& m, schema::Texts) {
    TextOut& out = w.member(key);
    out.put('[');
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (i > 0) out.put(',');
        putJsonText(out, m[i]);
    }
    out.put(']');
}
void put(ObjectWriter& w, Key key, const ExamMarks& m, schema::ExamMarks) {
    TextOut& marks = w.member(key);
    marks.put('{');
    bool firstStudent = true;
    for (const auto& [studentId, bySubject] : m) {
        Key::stored(studentId).putAfter(marks, firstStudent);
        firstStudent = false;
        ObjectWriter one(marks);
        for (const auto& [subject, mark] : bySubject) one.real(Key::stored(subject), mark);
    }
    marks.put('}');
}
void put(ObjectWriter& w, Key key, const MarkMap& m, schema::Marks) {
    ObjectWriter stored(w.member(key));
    for (const auto& [studentId, mark] : m) stored.text(Key::stored(studentId), markCode(mark));
}

template <class Record, std::size_t... I>
void putFields(TextOut& out, const Record& r, std::index_sequence<I...>) {
    constexpr auto& fields = schema::Schema<Record>::fields;
    ObjectWriter w(out);
    (put(w, kTableKey<Record, I>, r.*std::get<I>(fields).member, std::get<I>(fields).rule), ...);
}

template <class Record>
void putRecord(TextOut& out, const Record& r) {
    putFields(out, r,
              std::make_index_sequence<std::tuple_size_v<decltype(schema::Schema<Record>::fields)>>());
}

}  // namespace

void appendJson(TextOut& out, const Product& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const Student& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const Supplier& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const StaffMember& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const ClassGroup& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const ExamSubject& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const Exam& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const AttendanceDay& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const StockMove& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const AccountEntry& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const FeeLine& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const FeeCharge& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const SaleLine& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const Payment& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const Sale& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const CashMove& r) {
    putRecord(out, r);
}
void appendJson(TextOut& out, const Shift& r) {
    putRecord(out, r);
}

namespace {

// The texts of the pieces of documents written before, from any thread: memory taken fresh from the system
// costs more than writing a piece into it. Enough for the pieces in flight of a save of a few documents.
std::mutex pieceTextsLock;
std::vector<std::string> pieceTexts;
constexpr std::size_t kKeptPieceTexts = 48;

std::string takePieceText() {
    const std::lock_guard<std::mutex> hold(pieceTextsLock);
    if (pieceTexts.empty()) return {};
    std::string text = std::move(pieceTexts.back());
    pieceTexts.pop_back();
    return text;
}

void keepPieceText(std::string text) {
    // A short text has no memory of its own to give.
    if (text.capacity() <= std::string().capacity()) return;
    const std::lock_guard<std::mutex> hold(pieceTextsLock);
    if (pieceTexts.size() < kKeptPieceTexts) pieceTexts.push_back(std::move(text));
}

// How many pieces are started ahead of the one taken: enough to keep the threads busy while the taker waits
// for the disk, few enough that a long document is not held in memory whole.
std::size_t piecesAhead() {
    return 4 * sideBySideWidth();
}

}  // namespace

PiecedText::Texts::~Texts() {
    for (std::string& text : kept) keepPieceText(std::move(text));
}

void PiecedText::add(Piece piece) {
    pieces_.push_back(std::move(piece));
    startUpTo(piecesAhead());
}

void PiecedText::startUpTo(std::size_t end) {
    while (texts_.kept.size() < std::min(end, pieces_.size())) {
        const std::size_t index = texts_.kept.size();
        std::string& text = texts_.kept.emplace_back(takePieceText());
        const Piece& piece = pieces_[index];
        tasks_.add([&text, &piece, index] {
            TextOut out(text, TextOut::Overwrite{});
            out.put(index == 0 ? '[' : ',');
            piece(out);
        });
    }
}

void PiecedText::putInOrder(const std::function<void(std::string_view)>& put) {
    if (taken_) throw std::logic_error("the pieces were taken already");
    taken_ = true;
    if (pieces_.empty()) return put("[]");
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        startUpTo(i + 1 + piecesAhead());
        tasks_.wait(i);
        put(texts_.kept[i]);
        // Its memory goes to the pieces still to come.
        keepPieceText(std::move(texts_.kept[i]));
    }
    put("]");
}

std::string PiecedText::joined(std::string buffer) {
    {
        TextOut out(buffer, TextOut::Overwrite{});
        putInOrder([&out](std::string_view piece) { out.put(piece); });
    }
    return buffer;
}

}  // namespace tessaro
