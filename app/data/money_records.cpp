#include "app/data/money_records.h"

#include <limits>

#include "app/data/ids.h"
#include "app/data/record_fields.h"

namespace tessaro {

using fields::valid;

std::int64_t MoneySum::value() const {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    return sum_ > kMax ? kMax : sum_ < kMin ? kMin : static_cast<std::int64_t>(sum_);
}

// ---- Settings

Json Settings::toJson() const {
    Json j = Json::object();
    j["storeName"] = storeName;
    j["address"] = address;
    j["phone"] = phone;
    j["taxId"] = taxId;
    j["currency"] = currency.toJson();
    j["taxMode"] = std::string(enumName(taxMode));
    j["defaultTaxRate"] = defaultTaxRate;
    j["receiptFooter"] = receiptFooter;
    j["receiptWidthMm"] = receiptWidthMm;
    j["lowStockDefault"] = lowStockDefault;
    j["cashierName"] = cashierName;
    j["setupDone"] = setupDone;
    j["language"] = language;
    j["passMark"] = passMark;
    j["dueDay"] = dueDay;
    return j;
}

Settings Settings::fromJson(const Json& o) {
    const Settings fresh;
    Settings s;
    s.storeName = fields::textOr(o, "storeName", fresh.storeName);
    s.address = fields::text(o, "address");
    s.phone = fields::text(o, "phone");
    s.taxId = fields::text(o, "taxId");
    const Json* currency = member(o, "currency");
    s.currency =
        currency != nullptr && currency->is_object() ? Currency::fromJson(*currency) : kDefaultCurrency;
    s.taxMode = taxModeFromName(jsonString(member(o, "taxMode")));
    s.defaultTaxRate = fields::real(o, "defaultTaxRate");
    if (member(o, "receiptFooter") != nullptr) s.receiptFooter = fields::text(o, "receiptFooter");
    s.receiptWidthMm = fields::whole(o, "receiptWidthMm") == 58 ? 58 : 80;
    if (member(o, "lowStockDefault") != nullptr) s.lowStockDefault = fields::real(o, "lowStockDefault");
    s.cashierName = fields::text(o, "cashierName");
    s.setupDone = jsonFlagDefaultFalse(member(o, "setupDone"));
    s.language = fields::text(o, "language");
    if (member(o, "passMark") != nullptr)
        s.passMark = static_cast<int>(fields::limited(fields::whole(o, "passMark"), 1, 100));
    if (member(o, "dueDay") != nullptr)
        s.dueDay = static_cast<int>(fields::limited(fields::whole(o, "dueDay"), 1, 28));
    return s;
}

// ---- Product

Product::Product(std::string theName, std::int64_t thePrice)
    : id(newId()), name(valid(std::move(theName))), price(thePrice) {}

Json Product::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["sku"] = sku;
    j["barcode"] = barcode;
    j["category"] = category;
    j["unit"] = unit;
    j["price"] = price;
    j["cost"] = cost;
    j["taxRate"] = fields::orNull(taxRate);
    j["trackStock"] = trackStock;
    j["stock"] = stock;
    j["lowStockAt"] = fields::orNull(lowStockAt);
    j["active"] = active;
    j["isService"] = isService;
    j["duration"] = duration;
    return j;
}

Product Product::fromJson(const Json& o) {
    Product p;
    p.id = fields::id(o, "id");
    p.name = fields::text(o, "name");
    p.sku = fields::text(o, "sku");
    p.barcode = fields::text(o, "barcode");
    p.category = fields::text(o, "category");
    p.unit = fields::textOr(o, "unit", "pc");
    p.price = fields::whole(o, "price");
    p.cost = fields::whole(o, "cost");
    p.taxRate = fields::optionalReal(o, "taxRate");
    p.trackStock = jsonFlagDefaultTrue(member(o, "trackStock"));
    p.stock = fields::real(o, "stock");
    p.lowStockAt = fields::optionalReal(o, "lowStockAt");
    p.active = jsonFlagDefaultTrue(member(o, "active"));
    p.isService = jsonFlagDefaultFalse(member(o, "isService"));
    p.duration = fields::whole(o, "duration");
    return p;
}

// ---- StockMove

Json StockMove::toJson() const {
    Json j = Json::object();
    j["productId"] = productId;
    j["productName"] = productName;
    j["delta"] = delta;
    j["reason"] = std::string(enumName(reason));
    j["time"] = time.toText();
    j["ref"] = ref;
    j["note"] = note;
    j["unitCost"] = unitCost;
    return j;
}

StockMove StockMove::fromJson(const Json& o) {
    StockMove m;
    m.productId = fields::text(o, "productId");
    m.productName = fields::text(o, "productName");
    m.delta = fields::real(o, "delta");
    m.reason = moveReasonFromName(jsonString(member(o, "reason")));
    m.time = fields::time(o, "time");
    m.ref = fields::text(o, "ref");
    m.note = fields::text(o, "note");
    m.unitCost = fields::whole(o, "unitCost");
    return m;
}

// ---- Supplier

Supplier::Supplier(std::string theName) : id(newId()), name(valid(std::move(theName))) {}

Json Supplier::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["phone"] = phone;
    j["email"] = email;
    j["balance"] = balance;
    return j;
}

Supplier Supplier::fromJson(const Json& o) {
    Supplier s;
    s.id = fields::id(o, "id");
    s.name = fields::text(o, "name");
    s.phone = fields::text(o, "phone");
    s.email = fields::text(o, "email");
    s.balance = fields::whole(o, "balance");
    return s;
}

// ---- AccountEntry

Json AccountEntry::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["party"] = party;
    j["partyId"] = partyId;
    j["partyName"] = partyName;
    j["amount"] = amount;
    j["method"] = std::string(enumName(method));
    j["time"] = time.toText();
    j["note"] = note;
    return j;
}

AccountEntry AccountEntry::fromJson(const Json& o) {
    AccountEntry e;
    e.id = fields::text(o, "id");
    e.party = fields::text(o, "party");
    e.partyId = fields::text(o, "partyId");
    e.partyName = fields::text(o, "partyName");
    e.amount = fields::whole(o, "amount");
    e.method = payMethodFromName(jsonString(member(o, "method")), PayMethod::cash);
    e.time = fields::time(o, "time");
    e.note = fields::text(o, "note");
    return e;
}

// ---- FeeCharge

Json FeeLine::toJson() const {
    Json j = Json::object();
    j["name"] = name;
    j["amount"] = amount;
    return j;
}

FeeLine FeeLine::fromJson(const Json& o) {
    return FeeLine{fields::text(o, "name"), fields::whole(o, "amount")};
}

FeeCharge::FeeCharge(std::string theStudentId, std::string theMonth, std::vector<FeeLine> theItems,
                     LocalTime theTime, std::string theNote)
    : id(newId()),
      studentId(valid(std::move(theStudentId))),
      month(valid(std::move(theMonth))),
      items(std::move(theItems)),
      time(theTime),
      note(valid(std::move(theNote))) {}

Json FeeCharge::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["studentId"] = studentId;
    j["month"] = month;
    j["items"] = fields::arrayOf(items);
    j["time"] = time.toText();
    j["note"] = note;
    return j;
}

FeeCharge FeeCharge::fromJson(const Json& o) {
    FeeCharge c;
    c.id = fields::id(o, "id");
    c.studentId = fields::text(o, "studentId");
    c.month = fields::text(o, "month");
    c.items = fields::listOf<FeeLine>(o, "items");
    c.time = fields::time(o, "time");
    c.note = fields::text(o, "note");
    return c;
}

std::int64_t FeeCharge::total() const {
    return sumMoney(items, &FeeLine::amount);
}

}  // namespace tessaro
