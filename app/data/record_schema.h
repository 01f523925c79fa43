#pragma once

#include <string_view>
#include <tuple>

#include "app/data/counter_records.h"
#include "app/data/enums.h"
#include "app/data/money_records.h"
#include "app/data/school_records.h"

// Each stored record described once: its members in written order, each with its key and the rule by which it
// is read leniently and written. Four mappings follow from these tables: the JSON tree's reading and writing
// (record_tree.h, behind each record's fromJson and toJson), the fast reader of the start-up load
// (doc_parse.cpp) and the document writer (doc_write.cpp). Each of them gives every rule its meaning; a new
// member of a record is one line in its table, a new rule one meaning in each of the three files.
namespace tessaro::schema {

namespace rule {

// A missing member and a stored null read alike everywhere. Texts come out as valid UTF-8.
struct Text {};  // the text of any stored value; missing: empty
struct Id {};    // Text; a new id when it reads empty
struct TextOr {  // Text; `whenEmpty` when it reads empty
    std::string_view whenEmpty;
};
struct Whole {
};  // a whole number (a real truncated, a text parsed, above the int64 range held at its end); else 0
struct Real {};  // a real (a text parsed); else 0
struct RealOr {  // a number, or a text holding one; anything else `whenNone`
    double whenNone;
};
struct Time {};       // a stored time text; anything else the epoch instant in local time
struct FlagTrue {};   // true unless stored exactly false
struct FlagFalse {};  // false unless stored exactly true
struct Limited {      // Whole, held within [lowest, highest]
    std::int64_t lowest;
    std::int64_t highest;
};
// Absent when missing or null, written as null; otherwise read by the plain rule.
struct OptionalText {};
struct OptionalWhole {};
struct OptionalReal {};
struct OptionalTime {};  // also absent when the stored value is no time
template <class Enum>
struct Name {  // the enum's name; a value that is no text reads as the empty name
    Enum (*fromName)(std::string_view name);
};
// A list of records of the member's element type, each read by its own table. An element that is not an
// object fails the record with JsonError.
struct List {};
// A list of texts; elements that read as empty texts are left out.
struct Texts {};
// An exam's marks: an object of students, each an object of subjects to numbers. A student that is no
// object, or a mark that is no number, is left out.
struct ExamMarks {};
// A day's attendance: an object of students to mark codes; an unknown code is left out.
struct Marks {};

}  // namespace rule

template <class Record, class Member, class Rule>
struct Field {
    std::string_view key;
    Member Record::*member;
    Rule rule;
};

template <class Record, class Member, class Rule>
constexpr Field<Record, Member, Rule> field(std::string_view key, Member Record::*member, Rule rule) {
    return {key, member, rule};
}

inline PayMethod payMethodOrCash(std::string_view name) {
    return payMethodFromName(name, PayMethod::cash);
}
inline PayMethod payMethodOrOther(std::string_view name) {
    return payMethodFromName(name, PayMethod::other);
}

using namespace rule;

// The tables. `Schema<R>::fields` is a tuple of Field in the order the members are written.
template <class Record>
struct Schema;

template <>
struct Schema<Product> {
    using R = Product;
    static constexpr auto fields = std::tuple{
        field("id", &R::id, Id{}),
        field("name", &R::name, Text{}),
        field("sku", &R::sku, Text{}),
        field("barcode", &R::barcode, Text{}),
        field("category", &R::category, Text{}),
        field("unit", &R::unit, TextOr{"pc"}),
        field("price", &R::price, Whole{}),
        field("cost", &R::cost, Whole{}),
        field("taxRate", &R::taxRate, OptionalReal{}),
        field("trackStock", &R::trackStock, FlagTrue{}),
        field("stock", &R::stock, Real{}),
        field("lowStockAt", &R::lowStockAt, OptionalReal{}),
        field("active", &R::active, FlagTrue{}),
        field("isService", &R::isService, FlagFalse{}),
        field("duration", &R::duration, Whole{}),
    };
};

template <>
struct Schema<Student> {
    using R = Student;
    static constexpr auto fields = std::tuple{
        field("id", &R::id, Id{}),
        field("name", &R::name, Text{}),
        field("phone", &R::phone, Text{}),
        field("email", &R::email, Text{}),
        field("note", &R::note, Text{}),
        field("balance", &R::balance, Whole{}),
        field("number", &R::number, Text{}),
        field("dob", &R::dob, Text{}),
        field("gender", &R::gender, Text{}),
        field("bloodGroup", &R::bloodGroup, Text{}),
        field("allergies", &R::allergies, Text{}),
        field("address", &R::address, Text{}),
        field("classId", &R::classId, Text{}),
        field("roll", &R::roll, Text{}),
        field("guardian", &R::guardian, Text{}),
        field("admitted", &R::admitted, Text{}),
        field("active", &R::active, FlagTrue{}),
        field("discount", &R::discount, Limited{0, 100}),
    };
};

template <>
struct Schema<Supplier> {
    using R = Supplier;
    static constexpr auto fields = std::tuple{
        field("id", &R::id, Id{}),
        field("name", &R::name, Text{}),
        field("phone", &R::phone, Text{}),
        field("email", &R::email, Text{}),
        field("balance", &R::balance, Whole{}),
    };
};

template <>
struct Schema<StaffMember> {
    using R = StaffMember;
    static constexpr auto fields = std::tuple{
        field("id", &R::id, Id{}),
        field("name", &R::name, Text{}),
        field("phone", &R::phone, Text{}),
        field("color", &R::color, Whole{}),
        field("serviceRate", &R::serviceRate, Real{}),
        field("productRate", &R::productRate, Real{}),
        field("active", &R::active, FlagTrue{}),
        field("title", &R::title, Text{}),
        field("regNo", &R::regNo, Text{}),
    };
};

template <>
struct Schema<ClassGroup> {
    using R = ClassGroup;
    static constexpr auto fields = std::tuple{
        field("id", &R::id, Id{}),
        field("name", &R::name, Text{}),
        field("section", &R::section, Text{}),
        field("teacherId", &R::teacherId, Text{}),
        field("monthlyFee", &R::monthlyFee, Whole{}),
        field("subjects", &R::subjects, Texts{}),
        field("order", &R::order, Whole{}),
    };
};

template <>
struct Schema<ExamSubject> {
    using R = ExamSubject;
    static constexpr auto fields = std::tuple{
        field("name", &R::name, Text{}),
        field("max", &R::max, RealOr{100}),
    };
};

template <>
struct Schema<Exam> {
    using R = Exam;
    static constexpr auto fields = std::tuple{
        field("id", &R::id, Id{}),
        field("name", &R::name, Text{}),
        field("classId", &R::classId, Text{}),
        field("date", &R::date, Text{}),
        field("subjects", &R::subjects, List{}),
        field("marks", &R::marks, ExamMarks{}),
    };
};

template <>
struct Schema<AttendanceDay> {
    using R = AttendanceDay;
    static constexpr auto fields = std::tuple{
        field("classId", &R::classId, Text{}),
        field("date", &R::date, Text{}),
        field("marks", &R::marks, Marks{}),
    };
};

template <>
struct Schema<StockMove> {
    using R = StockMove;
    static constexpr auto fields = std::tuple{
        field("productId", &R::productId, Text{}),
        field("productName", &R::productName, Text{}),
        field("delta", &R::delta, Real{}),
        field("reason", &R::reason, Name<MoveReason>{&moveReasonFromName}),
        field("time", &R::time, Time{}),
        field("ref", &R::ref, Text{}),
        field("note", &R::note, Text{}),
        field("unitCost", &R::unitCost, Whole{}),
    };
};

template <>
struct Schema<AccountEntry> {
    using R = AccountEntry;
    static constexpr auto fields = std::tuple{
        field("id", &R::id, Text{}),           field("party", &R::party, Text{}),
        field("partyId", &R::partyId, Text{}), field("partyName", &R::partyName, Text{}),
        field("amount", &R::amount, Whole{}),  field("method", &R::method, Name<PayMethod>{&payMethodOrCash}),
        field("time", &R::time, Time{}),       field("note", &R::note, Text{}),
    };
};

template <>
struct Schema<FeeLine> {
    using R = FeeLine;
    static constexpr auto fields = std::tuple{
        field("name", &R::name, Text{}),
        field("amount", &R::amount, Whole{}),
    };
};

template <>
struct Schema<FeeCharge> {
    using R = FeeCharge;
    static constexpr auto fields = std::tuple{
        field("id", &R::id, Id{}),         field("studentId", &R::studentId, Text{}),
        field("month", &R::month, Text{}), field("items", &R::items, List{}),
        field("time", &R::time, Time{}),   field("note", &R::note, Text{}),
    };
};

template <>
struct Schema<SaleLine> {
    using R = SaleLine;
    static constexpr auto fields = std::tuple{
        field("productId", &R::productId, Text{}),
        field("name", &R::name, Text{}),
        field("sku", &R::sku, Text{}),
        field("unit", &R::unit, TextOr{"pc"}),
        field("qty", &R::qty, Real{}),
        field("unitPrice", &R::unitPrice, Whole{}),
        field("unitCost", &R::unitCost, Whole{}),
        field("taxRate", &R::taxRate, Real{}),
        field("gross", &R::gross, Whole{}),
        field("discount", &R::discount, Whole{}),
        field("tax", &R::tax, Whole{}),
        field("total", &R::total, Whole{}),
        field("staffId", &R::staffId, Text{}),
        field("staffName", &R::staffName, Text{}),
        field("isService", &R::isService, FlagFalse{}),
    };
};

template <>
struct Schema<Payment> {
    using R = Payment;
    static constexpr auto fields = std::tuple{
        field("method", &R::method, Name<PayMethod>{&payMethodOrOther}),
        field("amount", &R::amount, Whole{}),
    };
};

template <>
struct Schema<Sale> {
    using R = Sale;
    static constexpr auto fields = std::tuple{
        field("id", &R::id, Text{}),
        field("number", &R::number, Text{}),
        field("kind", &R::kind, Name<SaleKind>{&saleKindFromName}),
        field("time", &R::time, Time{}),
        field("lines", &R::lines, List{}),
        field("payments", &R::payments, List{}),
        field("change", &R::change, Whole{}),
        field("customerId", &R::customerId, OptionalText{}),
        field("customerName", &R::customerName, Text{}),
        field("cashier", &R::cashier, Text{}),
        field("refundOf", &R::refundOf, OptionalText{}),
        field("note", &R::note, Text{}),
        field("taxMode", &R::taxMode, Name<TaxMode>{&taxModeFromName}),
        field("tip", &R::tip, Whole{}),
        field("tipStaffId", &R::tipStaffId, Text{}),
        field("appointmentId", &R::appointmentId, Text{}),
    };
};

template <>
struct Schema<CashMove> {
    using R = CashMove;
    static constexpr auto fields = std::tuple{
        field("amount", &R::amount, Whole{}),
        field("reason", &R::reason, Text{}),
        field("time", &R::time, Time{}),
    };
};

template <>
struct Schema<Shift> {
    using R = Shift;
    static constexpr auto fields = std::tuple{
        field("id", &R::id, Text{}),
        field("openedAt", &R::openedAt, Time{}),
        field("openingFloat", &R::openingFloat, Whole{}),
        field("cashier", &R::cashier, Text{}),
        field("closedAt", &R::closedAt, OptionalTime{}),
        field("counted", &R::counted, OptionalWhole{}),
        field("moves", &R::moves, List{}),
    };
};

// Calls `each(field)` for every member of the record's table, in written order.
template <class Record, class Each>
constexpr void forEachField(Each&& each) {
    std::apply([&](const auto&... f) { (each(f), ...); }, Schema<Record>::fields);
}

}  // namespace tessaro::schema
