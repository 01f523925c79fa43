#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/enums.h"
#include "app/data/json.h"
#include "app/data/local_time.h"
#include "app/data/money_math.h"
#include "app/data/money_records.h"
#include "app/data/school_records.h"

namespace tessaro {

// One priced line of a sale: a copy of the bill line as it was priced at checkout. Its creator sets every
// field.
struct SaleLine {
    std::string productId;
    std::string name;
    std::string sku;  // on a refund line: "#" and the position (from 0) of the refunded line in its sale
    std::string unit = "pc";
    double qty = 0;  // positive on refunds too
    std::int64_t unitPrice = 0;
    std::int64_t unitCost = 0;
    double taxRate = 0;         // percent
    std::int64_t gross = 0;     // before discount
    std::int64_t discount = 0;  // the line's share of all discounts
    std::int64_t tax = 0;
    std::int64_t total = 0;  // what the line adds to the sale's total
    std::string staffId;
    std::string staffName;
    bool isService = false;

    Json toJson() const;
    static SaleLine fromJson(const Json& object);

    bool operator==(const SaleLine&) const = default;
};

// One payment of a sale (of a refund: paid back). Its creator sets every field.
struct Payment {
    PayMethod method = PayMethod::other;
    std::int64_t amount = 0;

    Json toJson() const;
    static Payment fromJson(const Json& object);

    bool operator==(const Payment&) const = default;
};

// A completed sale or refund. Refunds are stored positive and point to their sale by refundOf.
struct Sale {
    std::string id;  // kept as stored, also when empty
    std::string number;
    SaleKind kind = SaleKind::sale;
    LocalTime time;
    std::vector<SaleLine> lines;
    std::vector<Payment> payments;
    std::int64_t change = 0;
    std::optional<std::string> customerId;  // absent when no student was named; empty is not absent
    std::string customerName;
    std::string cashier;
    std::optional<std::string> refundOf;  // the refunded sale's id, on refunds
    std::string note;
    TaxMode taxMode = TaxMode::exclusive;  // the settings' mode when the sale was made
    std::int64_t tip = 0;
    std::string tipStaffId;
    std::string appointmentId;

    // A new sale with a new id; change, tip, tipStaffId, refundOf and appointmentId keep their defaults.
    Sale(std::string number, SaleKind kind, LocalTime time, std::vector<SaleLine> lines,
         std::vector<Payment> payments, std::optional<std::string> customerId, std::string customerName,
         std::string cashier, std::string note, TaxMode taxMode);

    Json toJson() const;
    static Sale fromJson(const Json& object);

    // Sums over the lines and payments; the bill totals and the reports take the same folds.
    std::int64_t total() const { return sumMoney(lines, &SaleLine::total); }
    std::int64_t tax() const { return sumMoney(lines, &SaleLine::tax); }
    std::int64_t discount() const { return sumMoney(lines, &SaleLine::discount); }
    std::int64_t gross() const { return sumMoney(lines, &SaleLine::gross); }
    std::int64_t paid() const { return sumMoney(payments, &Payment::amount); }
    std::int64_t costOfGoods() const;
    double itemCount() const;

    bool operator==(const Sale&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    Sale() = default;
};

// An amount of money from a real: rounded half away from zero, held within the int64 range (0 for NaN).
std::int64_t roundMoney(double amount);

// Cost of goods of priced lines: each line's cost (lineCost: qty times unitCost on the exact decimal product,
// rounded half away from zero) before it is added.
template <class Lines>
std::int64_t costOfGoods(const Lines& lines) {
    MoneySum sum;
    for (const auto& line : lines) sum += lineCost(line.unitCost, line.qty);
    return sum.value();
}

// The sum of the lines' quantities, for sale lines and bill lines alike.
template <class Lines>
double itemCount(const Lines& lines) {
    double count = 0;
    for (const auto& line : lines) count += line.qty;
    return count;
}

// Money put into (positive) or taken out of (negative) the drawer. Its creator sets every field.
struct CashMove {
    std::int64_t amount = 0;
    std::string reason;
    LocalTime time;

    Json toJson() const;
    static CashMove fromJson(const Json& object);

    bool operator==(const CashMove&) const = default;
};

// A cash-drawer shift; open while closedAt is absent.
struct Shift {
    std::string id;  // kept as stored
    LocalTime openedAt;
    std::int64_t openingFloat = 0;
    std::string cashier;
    std::optional<LocalTime> closedAt;
    std::optional<std::int64_t> counted;  // the cash counted at closing
    std::vector<CashMove> moves;

    // A new open shift with a new id.
    Shift(LocalTime openedAt, std::int64_t openingFloat, std::string cashier);

    Json toJson() const;
    static Shift fromJson(const Json& object);

    bool isOpen() const { return !closedAt.has_value(); }

    bool operator==(const Shift&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    Shift() = default;
};

// A discount on a line or a bill: a percent or an amount, never both.
struct Discount {
    double percent = 0;
    std::int64_t amount = 0;

    bool isNone() const { return percent == 0 && amount == 0; }

    Json toJson() const;
    // Strict: the value must be an object whose percent and amount, when present, are numbers (JsonError
    // otherwise). A positive percent wins; else a positive amount; else no discount.
    static Discount fromJson(const Json& value);

    bool operator==(const Discount&) const = default;
};

inline constexpr Discount kNoDiscount{};

// One line of the open or a held bill. Its creator sets every field.
struct BillLine {
    Product product;  // the whole product as it was when the line was made
    double qty = 1;
    std::int64_t unitPrice = 0;  // may differ from the product's price
    Discount discount = kNoDiscount;
    std::string staffId;  // the seller; empty for none
    std::string staffName;

    Json toJson() const;
    // Strict: the value must be an object with a product object; qty and unitPrice numbers, the discount an
    // object, the staff texts texts (JsonError otherwise). Missing qty is 1, missing unitPrice the product's
    // price.
    static BillLine fromJson(const Json& value);

    bool operator==(const BillLine&) const = default;
};

// The open bill of the till, or a held bill.
struct Bill {
    std::string id;
    LocalTime createdAt;
    std::vector<BillLine> lines;
    Discount discount = kNoDiscount;  // on the whole bill
    std::optional<Student> customer;  // the whole student as it was when the bill was written
    std::string note;
    std::string appointmentId;

    // A new empty bill with a new id, started at `now`.
    explicit Bill(LocalTime now);

    Json toJson() const;
    // Strict (held bills): a value of the wrong kind in id, createdAt, lines, discount, note or
    // appointmentId, or in any line, fails with JsonError. A missing id is made new (an empty one stays
    // empty); a missing or unreadable createdAt is `now`; a customer that is not an object is no customer.
    static Bill fromJson(const Json& value, LocalTime now);

    double itemCount() const { return tessaro::itemCount(lines); }

    bool operator==(const Bill&) const = default;

  private:
    Bill() = default;
};

}  // namespace tessaro
