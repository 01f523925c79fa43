#include "app/data/doc_write.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "app/data/side_by_side.h"

namespace tessaro {

namespace {

// A member's name. One written in this file is plain ASCII: it is kept written out, quoted and with its
// colon, in a block of fixed size that is copied whole, without a call for each member of each record. A
// stored name (a student id, a subject) is escaped like any stored text.
class Key {
  public:
    static constexpr std::size_t kBlock = 24;

    template <std::size_t N>
    consteval Key(const char (&literal)[N]) : length_(N + 2) {
        static_assert(N + 2 <= kBlock, "a member name that long needs a larger block");
        written_[0] = '"';
        for (std::size_t i = 0; i + 1 < N; ++i) written_[i + 1] = literal[i];
        written_[N] = '"';
        written_[N + 1] = ':';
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

void appendJson(TextOut& out, const Product& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .text("name", r.name)
        .text("sku", r.sku)
        .text("barcode", r.barcode)
        .text("category", r.category)
        .text("unit", r.unit)
        .whole("price", r.price)
        .whole("cost", r.cost)
        .optional("taxRate", r.taxRate, &ObjectWriter::real)
        .flag("trackStock", r.trackStock)
        .real("stock", r.stock)
        .optional("lowStockAt", r.lowStockAt, &ObjectWriter::real)
        .flag("active", r.active)
        .flag("isService", r.isService)
        .whole("duration", r.duration);
}

void appendJson(TextOut& out, const Student& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .text("name", r.name)
        .text("phone", r.phone)
        .text("email", r.email)
        .text("note", r.note)
        .whole("balance", r.balance)
        .text("number", r.number)
        .text("dob", r.dob)
        .text("gender", r.gender)
        .text("bloodGroup", r.bloodGroup)
        .text("allergies", r.allergies)
        .text("address", r.address)
        .text("classId", r.classId)
        .text("roll", r.roll)
        .text("guardian", r.guardian)
        .text("admitted", r.admitted)
        .flag("active", r.active)
        .whole("discount", r.discount);
}

void appendJson(TextOut& out, const Supplier& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .text("name", r.name)
        .text("phone", r.phone)
        .text("email", r.email)
        .whole("balance", r.balance);
}

void appendJson(TextOut& out, const StaffMember& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .text("name", r.name)
        .text("phone", r.phone)
        .whole("color", r.color)
        .real("serviceRate", r.serviceRate)
        .real("productRate", r.productRate)
        .flag("active", r.active)
        .text("title", r.title)
        .text("regNo", r.regNo);
}

void appendJson(TextOut& out, const ClassGroup& r) {
    ObjectWriter w(out);
    w.text("id", r.id).text("name", r.name).text("section", r.section).text("teacherId", r.teacherId);
    w.whole("monthlyFee", r.monthlyFee);
    TextOut& subjects = w.member("subjects");
    subjects.put('[');
    for (std::size_t i = 0; i < r.subjects.size(); ++i) {
        if (i > 0) subjects.put(',');
        putJsonText(subjects, r.subjects[i]);
    }
    subjects.put(']');
    w.whole("order", r.order);
}

void appendJson(TextOut& out, const ExamSubject& r) {
    ObjectWriter(out).text("name", r.name).real("max", r.max);
}

void appendJson(TextOut& out, const Exam& r) {
    ObjectWriter w(out);
    w.text("id", r.id).text("name", r.name).text("classId", r.classId).text("date", r.date);
    w.list("subjects", r.subjects);
    TextOut& marks = w.member("marks");
    marks.put('{');
    bool firstStudent = true;
    for (const auto& [studentId, bySubject] : r.marks) {
        Key::stored(studentId).putAfter(marks, firstStudent);
        firstStudent = false;
        ObjectWriter one(marks);
        for (const auto& [subject, mark] : bySubject) one.real(Key::stored(subject), mark);
    }
    marks.put('}');
}

void appendJson(TextOut& out, const AttendanceDay& r) {
    ObjectWriter w(out);
    w.text("classId", r.classId).text("date", r.date);
    ObjectWriter stored(w.member("marks"));
    for (const auto& [studentId, mark] : r.marks) stored.text(Key::stored(studentId), markCode(mark));
}

void appendJson(TextOut& out, const StockMove& r) {
    ObjectWriter(out)
        .text("productId", r.productId)
        .text("productName", r.productName)
        .real("delta", r.delta)
        .text("reason", enumName(r.reason))
        .time("time", r.time)
        .text("ref", r.ref)
        .text("note", r.note)
        .whole("unitCost", r.unitCost);
}

void appendJson(TextOut& out, const AccountEntry& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .text("party", r.party)
        .text("partyId", r.partyId)
        .text("partyName", r.partyName)
        .whole("amount", r.amount)
        .text("method", enumName(r.method))
        .time("time", r.time)
        .text("note", r.note);
}

void appendJson(TextOut& out, const FeeLine& r) {
    ObjectWriter(out).text("name", r.name).whole("amount", r.amount);
}

void appendJson(TextOut& out, const FeeCharge& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .text("studentId", r.studentId)
        .text("month", r.month)
        .list("items", r.items)
        .time("time", r.time)
        .text("note", r.note);
}

void appendJson(TextOut& out, const SaleLine& r) {
    ObjectWriter(out)
        .text("productId", r.productId)
        .text("name", r.name)
        .text("sku", r.sku)
        .text("unit", r.unit)
        .real("qty", r.qty)
        .whole("unitPrice", r.unitPrice)
        .whole("unitCost", r.unitCost)
        .real("taxRate", r.taxRate)
        .whole("gross", r.gross)
        .whole("discount", r.discount)
        .whole("tax", r.tax)
        .whole("total", r.total)
        .text("staffId", r.staffId)
        .text("staffName", r.staffName)
        .flag("isService", r.isService);
}

void appendJson(TextOut& out, const Payment& r) {
    ObjectWriter(out).text("method", enumName(r.method)).whole("amount", r.amount);
}

void appendJson(TextOut& out, const Sale& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .text("number", r.number)
        .text("kind", enumName(r.kind))
        .time("time", r.time)
        .list("lines", r.lines)
        .list("payments", r.payments)
        .whole("change", r.change)
        .optional("customerId", r.customerId, &ObjectWriter::text)
        .text("customerName", r.customerName)
        .text("cashier", r.cashier)
        .optional("refundOf", r.refundOf, &ObjectWriter::text)
        .text("note", r.note)
        .text("taxMode", enumName(r.taxMode))
        .whole("tip", r.tip)
        .text("tipStaffId", r.tipStaffId)
        .text("appointmentId", r.appointmentId);
}

void appendJson(TextOut& out, const CashMove& r) {
    ObjectWriter(out).whole("amount", r.amount).text("reason", r.reason).time("time", r.time);
}

void appendJson(TextOut& out, const Shift& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .time("openedAt", r.openedAt)
        .whole("openingFloat", r.openingFloat)
        .text("cashier", r.cashier)
        .optional("closedAt", r.closedAt, &ObjectWriter::time)
        .optional("counted", r.counted, &ObjectWriter::whole)
        .list("moves", r.moves);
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
