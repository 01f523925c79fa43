#include "app/data/doc_write.h"

#include <charconv>

namespace tessaro {

namespace {

// Writes one object's members in the order they are added, as encodeJson writes the record's object.
class ObjectWriter {
  public:
    explicit ObjectWriter(std::string& out) : out_(out) { out_.push_back('{'); }
    ~ObjectWriter() { out_.push_back('}'); }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    ObjectWriter& text(std::string_view key, std::string_view value) {
        name(key);
        appendJsonText(out_, value);
        return *this;
    }
    ObjectWriter& whole(std::string_view key, std::int64_t value) {
        name(key);
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
        out_.append(buf, end);
        return *this;
    }
    ObjectWriter& real(std::string_view key, double value) {
        name(key);
        out_ += formatReal(value);
        return *this;
    }
    ObjectWriter& flag(std::string_view key, bool value) {
        name(key);
        out_ += value ? "true" : "false";
        return *this;
    }
    ObjectWriter& time(std::string_view key, const LocalTime& value) { return text(key, value.toText()); }
    ObjectWriter& null(std::string_view key) {
        name(key);
        out_ += "null";
        return *this;
    }
    template <class T, class Write>
    ObjectWriter& optional(std::string_view key, const std::optional<T>& value, Write write) {
        if (!value) return null(key);
        return (this->*write)(key, *value);
    }
    template <class List>
    ObjectWriter& list(std::string_view key, const List& records) {
        name(key);
        out_.push_back('[');
        bool first = true;
        for (const auto& r : records) {
            if (!first) out_.push_back(',');
            first = false;
            appendJson(out_, r);
        }
        out_.push_back(']');
        return *this;
    }
    // The member's name; its value follows.
    std::string& member(std::string_view key) {
        name(key);
        return out_;
    }

  private:
    void name(std::string_view key) {
        if (!first_) out_.push_back(',');
        first_ = false;
        appendJsonText(out_, key);
        out_.push_back(':');
    }

    std::string& out_;
    bool first_ = true;
};

}  // namespace

void appendJson(std::string& out, const Product& r) {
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

void appendJson(std::string& out, const Student& r) {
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

void appendJson(std::string& out, const Supplier& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .text("name", r.name)
        .text("phone", r.phone)
        .text("email", r.email)
        .whole("balance", r.balance);
}

void appendJson(std::string& out, const StaffMember& r) {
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

void appendJson(std::string& out, const ClassGroup& r) {
    ObjectWriter w(out);
    w.text("id", r.id).text("name", r.name).text("section", r.section).text("teacherId", r.teacherId);
    w.whole("monthlyFee", r.monthlyFee);
    std::string& subjects = w.member("subjects");
    subjects.push_back('[');
    for (std::size_t i = 0; i < r.subjects.size(); ++i) {
        if (i > 0) subjects.push_back(',');
        appendJsonText(subjects, r.subjects[i]);
    }
    subjects.push_back(']');
    w.whole("order", r.order);
}

void appendJson(std::string& out, const ExamSubject& r) {
    ObjectWriter(out).text("name", r.name).real("max", r.max);
}

void appendJson(std::string& out, const Exam& r) {
    ObjectWriter w(out);
    w.text("id", r.id).text("name", r.name).text("classId", r.classId).text("date", r.date);
    w.list("subjects", r.subjects);
    std::string& marks = w.member("marks");
    marks.push_back('{');
    bool firstStudent = true;
    for (const auto& [studentId, bySubject] : r.marks) {
        if (!firstStudent) marks.push_back(',');
        firstStudent = false;
        appendJsonText(marks, studentId);
        marks.push_back(':');
        ObjectWriter one(marks);
        for (const auto& [subject, mark] : bySubject) one.real(subject, mark);
    }
    marks.push_back('}');
}

void appendJson(std::string& out, const AttendanceDay& r) {
    ObjectWriter w(out);
    w.text("classId", r.classId).text("date", r.date);
    std::string& marks = w.member("marks");
    ObjectWriter stored(marks);
    for (const auto& [studentId, mark] : r.marks) stored.text(studentId, markCode(mark));
}

void appendJson(std::string& out, const StockMove& r) {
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

void appendJson(std::string& out, const AccountEntry& r) {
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

void appendJson(std::string& out, const FeeLine& r) {
    ObjectWriter(out).text("name", r.name).whole("amount", r.amount);
}

void appendJson(std::string& out, const FeeCharge& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .text("studentId", r.studentId)
        .text("month", r.month)
        .list("items", r.items)
        .time("time", r.time)
        .text("note", r.note);
}

void appendJson(std::string& out, const SaleLine& r) {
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

void appendJson(std::string& out, const Payment& r) {
    ObjectWriter(out).text("method", enumName(r.method)).whole("amount", r.amount);
}

void appendJson(std::string& out, const Sale& r) {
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

void appendJson(std::string& out, const CashMove& r) {
    ObjectWriter(out).whole("amount", r.amount).text("reason", r.reason).time("time", r.time);
}

void appendJson(std::string& out, const Shift& r) {
    ObjectWriter(out)
        .text("id", r.id)
        .time("openedAt", r.openedAt)
        .whole("openingFloat", r.openingFloat)
        .text("cashier", r.cashier)
        .optional("closedAt", r.closedAt, &ObjectWriter::time)
        .optional("counted", r.counted, &ObjectWriter::whole)
        .list("moves", r.moves);
}

}  // namespace tessaro
