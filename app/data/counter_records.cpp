/*
 * Creates the till's records and turns them to and from JSON in two ways. Sales, payments, shifts
 * and cash moves go through the schema helpers, which are handed a default-built record along with
 * the stored object. Discounts, bill lines and bills are written and read member by member here,
 * with strict checks that throw JsonError. A bill reads its lines, and each line its product and
 * discount, so an error deep inside ends the reading of the whole bill.
 */
#include "app/data/counter_records.h"

#include <cmath>
#include <limits>

#include "app/data/ids.h"
#include "app/data/record_fields.h"
#include "app/data/record_tree.h"

namespace tessaro {

using fields::valid;

std::int64_t roundMoney(double amount) {
    // NaN must leave first: it compares false with both limits below and would reach the cast,
    // which is undefined for it.
    if (std::isnan(amount)) return 0;
    const double r = std::round(amount);              // half away from zero
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The two tests differ because int64 ends at 2^63 - 1 but begins at exactly -2^63. A double of
    // 2^63 must be clamped, while -2^63 still fits and may be cast.
    if (r >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (r < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

// ---- SaleLine, Payment

Json SaleLine::toJson() const {
    return schema::toTree(*this);
}

SaleLine SaleLine::fromJson(const Json& o) {
    return schema::fromTree(o, SaleLine());
}

Json Payment::toJson() const {
    return schema::toTree(*this);
}

Payment Payment::fromJson(const Json& o) {
    return schema::fromTree(o, Payment());
}

// ---- Sale

Sale::Sale(std::string theNumber, SaleKind theKind, LocalTime theTime, std::vector<SaleLine> theLines,
           std::vector<Payment> thePayments, std::optional<std::string> theCustomerId,
           std::string theCustomerName, std::string theCashier, std::string theNote, TaxMode theTaxMode)
    : id(newId()),
      number(valid(std::move(theNumber))),
      kind(theKind),
      time(theTime),
      lines(std::move(theLines)),
      payments(std::move(thePayments)),
      customerId(theCustomerId ? std::optional<std::string>(valid(std::move(*theCustomerId))) : std::nullopt),
      customerName(valid(std::move(theCustomerName))),
      cashier(valid(std::move(theCashier))),
      note(valid(std::move(theNote))),
      taxMode(theTaxMode) {}

Json Sale::toJson() const {
    return schema::toTree(*this);
}

Sale Sale::fromJson(const Json& o) {
    // The private default constructor draws no id, unlike the public one, which calls newId() for
    // a sale made at the till.
    return schema::fromTree(o, Sale());
}

std::int64_t Sale::costOfGoods() const {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments, and hides the template.
    return tessaro::costOfGoods(lines);
}

double Sale::itemCount() const {
    return tessaro::itemCount(lines);
}

// ---- Shift, CashMove

Json CashMove::toJson() const {
    return schema::toTree(*this);
}

CashMove CashMove::fromJson(const Json& o) {
    return schema::fromTree(o, CashMove());
}

// closedAt and counted stay absent, so isOpen() is true for the new shift.
Shift::Shift(LocalTime theOpenedAt, std::int64_t theOpeningFloat, std::string theCashier)
    : id(newId()),
      openedAt(theOpenedAt),
      openingFloat(theOpeningFloat),
      cashier(valid(std::move(theCashier))) {}

Json Shift::toJson() const {
    return schema::toTree(*this);
}

Shift Shift::fromJson(const Json& o) {
    return schema::fromTree(o, Shift());
}

// ---- Bill, BillLine, Discount

namespace {

// `what` starts the message, so "a discount" gives "a discount must be an object".
void requireObject(const Json& value, const char* what) {
    if (!value.is_object()) throw JsonError(std::string(what) + " must be an object");
}

// A strict whole amount: a present value must be a number, which is truncated.
std::int64_t strictMoney(const Json* value, std::int64_t fallback, std::string_view what) {
    if (value == nullptr) return fallback;
    // Called for its refusal of other kinds alone. Its result is dropped and jsonInt reads the
    // amount from the same value, because a double cannot hold every whole number above 2^53.
    strictNumber(value, 0, what);
    return jsonInt(value);
}

// A strict discount member: absent is no discount, anything but an object fails.
Discount discountMember(const Json& object) {
    const Json* stored = member(object, "discount");
    return stored == nullptr ? kNoDiscount : Discount::fromJson(*stored);
}

}  // namespace

Json Discount::toJson() const {
    Json j = Json::object();
    j["percent"] = percent;
    j["amount"] = amount;
    return j;
}

Discount Discount::fromJson(const Json& value) {
    requireObject(value, "a discount");
    const double percent = strictNumber(member(value, "percent"), 0, "a discount's percent");
    const std::int64_t amount = strictMoney(member(value, "amount"), 0, "a discount's amount");
    // Both members were checked before this choice, so a malformed amount fails even beside a
    // valid percent. Percent 10 with amount 500 gives {10, 0}; percent -5 with amount 500 gives
    // {0, 500}; with neither positive there is no discount.
    if (percent > 0) return Discount{percent, 0};
    if (amount > 0) return Discount{0, amount};
    return kNoDiscount;
}

Json BillLine::toJson() const {
    Json j = Json::object();
    j["product"] = product.toJson();
    j["qty"] = qty;
    j["unitPrice"] = unitPrice;
    j["discount"] = discount.toJson();
    j["staffId"] = staffId;
    j["staffName"] = staffName;
    return j;
}

BillLine BillLine::fromJson(const Json& value) {
    requireObject(value, "a bill line");
    const Json* stored = member(value, "product");
    if (stored == nullptr || !stored->is_object()) throw JsonError("a bill line's product must be an object");
    Product product = Product::fromJson(*stored);
    const double qty = strictNumber(member(value, "qty"), 1, "a bill line's quantity");
    // The product must be read before this, as its price is the fallback: a line without unitPrice
    // whose product costs 250 gets 250, while a stored 0 stays 0.
    const std::int64_t unitPrice =
        strictMoney(member(value, "unitPrice"), product.price, "a bill line's unit price");
    Discount discount = discountMember(value);
    std::string staffId = fields::strictText(value, "staffId", {}, "a bill line's staff id");
    std::string staffName = fields::strictText(value, "staffName", {}, "a bill line's staff name");
    return BillLine{std::move(product), qty, unitPrice, discount, std::move(staffId), std::move(staffName)};
}

Bill::Bill(LocalTime now) : id(newId()), createdAt(now) {}

Json Bill::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["createdAt"] = createdAt.toText();
    j["lines"] = fields::arrayOf(lines);
    j["discount"] = discount.toJson();
    // An absent customer is written as null, which fromJson's object test turns back into no
    // customer.
    j["customer"] = customer ? customer->toJson() : Json(nullptr);
    j["note"] = note;
    j["appointmentId"] = appointmentId;
    return j;
}

Bill Bill::fromJson(const Json& value, LocalTime now) {
    requireObject(value, "a held bill");
    Bill b;
    // A bill stored without an id gets a fresh one at each reading, so the id lasts only once the
    // bill has been written again.
    b.id = member(value, "id") == nullptr ? newId() : fields::strictText(value, "id", {}, "a held bill's id");
    const std::string created = fields::strictText(value, "createdAt", {}, "a held bill's start time");
    b.createdAt = tryParseTime(created).value_or(now);
    if (const Json* stored = member(value, "lines")) {
        if (!stored->is_array()) throw JsonError("a held bill's lines must be a list");
        // A JsonError from one line leaves this function and drops `b`, so no bill with only some
        // of its lines is ever returned.
        for (const Json* line : parseMapList(stored)) b.lines.push_back(BillLine::fromJson(*line));
    }
    b.discount = discountMember(value);
    if (const Json* stored = member(value, "customer"); stored != nullptr && stored->is_object()) {
        b.customer = Student::fromJson(*stored);
    }
    b.note = fields::strictText(value, "note", {}, "a held bill's note");
    b.appointmentId = fields::strictText(value, "appointmentId", {}, "a held bill's appointment id");
    return b;
}

}  // namespace tessaro
