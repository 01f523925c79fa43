/*
 * Turns the money records into Json trees and back, and closes off running money sums. Settings is
 * written and read key by key, with fallbacks and ranges of its own, while the other records go
 * through schema::toTree and schema::fromTree. Reading starts from a default-made record; the
 * public constructors of Product, Supplier and FeeCharge are for new records and draw a fresh id.
 */
#include "app/data/money_records.h"

#include <limits>

#include "app/data/ids.h"
#include "app/data/record_fields.h"
#include "app/data/record_tree.h"

namespace tessaro {

using fields::valid;

std::int64_t MoneySum::value() const {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // The limit is applied only here, on the 128-bit sum, so a total that passes the range and
    // comes back stays exact: kMax + 5 − 10 gives kMax − 5 in any order.
    return sum_ > kMax ? kMax : sum_ < kMin ? kMin : static_cast<std::int64_t>(sum_);
}

// ---- Settings

Json Settings::toJson() const {
    // The keys must match those in fromJson, since a setting stored under another key reads back
    // as its default.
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
    // A currency that is missing or not an object falls back to the default instead of failing the
    // whole record.
    s.currency =
        currency != nullptr && currency->is_object() ? Currency::fromJson(*currency) : kDefaultCurrency;
    s.taxMode = taxModeFromName(jsonString(member(o, "taxMode")));
    s.defaultTaxRate = fields::real(o, "defaultTaxRate");
    // Replaced only when the key is found, so settings stored without a footer keep the default
    // text.
    if (member(o, "receiptFooter") != nullptr) s.receiptFooter = fields::text(o, "receiptFooter");
    // Any width but 58 becomes 80: a stored 72 reads as 80.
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
    return schema::toTree(*this);
}

// Starts from the private blank Product, whose id is empty, so loading or copying draws no new id.
Product Product::fromJson(const Json& o) {
    return schema::fromTree(o, Product());
}

// ---- StockMove

Json StockMove::toJson() const {
    return schema::toTree(*this);
}

StockMove StockMove::fromJson(const Json& o) {
    return schema::fromTree(o, StockMove());
}

// ---- Supplier

Supplier::Supplier(std::string theName) : id(newId()), name(valid(std::move(theName))) {}

Json Supplier::toJson() const {
    return schema::toTree(*this);
}

Supplier Supplier::fromJson(const Json& o) {
    return schema::fromTree(o, Supplier());
}

// ---- AccountEntry

Json AccountEntry::toJson() const {
    return schema::toTree(*this);
}

AccountEntry AccountEntry::fromJson(const Json& o) {
    return schema::fromTree(o, AccountEntry());
}

// ---- FeeCharge

Json FeeLine::toJson() const {
    return schema::toTree(*this);
}

FeeLine FeeLine::fromJson(const Json& o) {
    return schema::fromTree(o, FeeLine());
}

// The item list is moved in as given; only the charge's own texts pass through valid.
FeeCharge::FeeCharge(std::string theStudentId, std::string theMonth, std::vector<FeeLine> theItems,
                     LocalTime theTime, std::string theNote)
    : id(newId()),
      studentId(valid(std::move(theStudentId))),
      month(valid(std::move(theMonth))),
      items(std::move(theItems)),
      time(theTime),
      note(valid(std::move(theNote))) {}

Json FeeCharge::toJson() const {
    return schema::toTree(*this);
}

FeeCharge FeeCharge::fromJson(const Json& o) {
    return schema::fromTree(o, FeeCharge());
}

// No lines give 0, and a total beyond int64 is held at its end.
std::int64_t FeeCharge::total() const {
    return sumMoney(items, &FeeLine::amount);
}

}  // namespace tessaro
