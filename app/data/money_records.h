#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/currency.h"
#include "app/data/enums.h"
#include "app/data/json.h"
#include "app/data/local_time.h"

namespace tessaro {

// The one settings record of the system; a default-made one is what a fresh data set holds.
struct Settings {
    std::string storeName = "My School";
    std::string address;
    std::string phone;
    std::string taxId;
    Currency currency = kDefaultCurrency;
    TaxMode taxMode = TaxMode::exclusive;
    double defaultTaxRate = 0;  // percent, for products without a rate of their own
    std::string receiptFooter = "Thank you.";
    int receiptWidthMm = 80;     // 58 or 80
    double lowStockDefault = 5;  // for products without a level of their own
    std::string cashierName;
    bool setupDone = false;
    std::string language;  // empty: the device's language
    int passMark = 40;     // percent, 1..100
    int dueDay = 10;       // day of the month, 1..28

    Json toJson() const;
    // Fails with JsonError only when the currency object holds a value of the wrong kind.
    static Settings fromJson(const Json& object);

    bool operator==(const Settings&) const = default;
};

// A fee item (a service) or a shop item.
struct Product {
    std::string id;
    std::string name;
    std::string sku;
    std::string barcode;
    std::string category;
    std::string unit = "pc";
    std::int64_t price = 0;         // one unit
    std::int64_t cost = 0;          // average purchase cost of one unit
    std::optional<double> taxRate;  // absent: the settings' default rate
    bool trackStock = true;
    double stock = 0;
    std::optional<double> lowStockAt;  // absent: the settings' default level
    bool active = true;                // false when deleted but still named by a sale
    bool isService = false;
    std::int64_t duration = 0;  // minutes

    // A new product with a new id.
    Product(std::string name, std::int64_t price);

    Json toJson() const;
    static Product fromJson(const Json& object);

    // A deep copy through the stored form, for editors that change it before saving.
    Product copy() const { return fromJson(toJson()); }

    bool operator==(const Product&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    Product() = default;
};

// One change of stock; its creator sets every field.
struct StockMove {
    std::string productId;
    std::string productName;  // as it was when the move was made
    double delta = 0;         // positive into stock, negative out
    MoveReason reason = MoveReason::adjust;
    LocalTime time;
    std::string ref;  // a sale number, a delivery number
    std::string note;
    std::int64_t unitCost = 0;

    Json toJson() const;
    static StockMove fromJson(const Json& object);

    bool operator==(const StockMove&) const = default;
};

struct Supplier {
    std::string id;
    std::string name;
    std::string phone;
    std::string email;
    std::int64_t balance = 0;  // what the school owes the supplier

    explicit Supplier(std::string name);

    Json toJson() const;
    static Supplier fromJson(const Json& object);

    bool operator==(const Supplier&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    Supplier() = default;
};

inline constexpr std::string_view kPartyCustomer = "customer";
inline constexpr std::string_view kPartySupplier = "supplier";

// Money paid into or out of a student's or supplier's account; its creator sets every field (the id by
// newId).
struct AccountEntry {
    std::string id;     // kept as stored, also when empty
    std::string party;  // kPartyCustomer or kPartySupplier
    std::string partyId;
    std::string partyName;  // as it was when the entry was made
    std::int64_t amount = 0;
    PayMethod method = PayMethod::cash;
    LocalTime time;
    std::string note;

    Json toJson() const;
    static AccountEntry fromJson(const Json& object);

    bool operator==(const AccountEntry&) const = default;
};

// One named amount of a fee charge; its creator sets every field.
struct FeeLine {
    std::string name;
    std::int64_t amount = 0;

    Json toJson() const;
    static FeeLine fromJson(const Json& object);

    bool operator==(const FeeLine&) const = default;
};

// Fees charged to one student at one time.
struct FeeCharge {
    std::string id;
    std::string studentId;
    std::string month;  // monthKey of a monthly run; empty for a single charge
    std::vector<FeeLine> items;
    LocalTime time;
    std::string note;

    FeeCharge(std::string studentId, std::string month, std::vector<FeeLine> items, LocalTime time,
              std::string note);

    Json toJson() const;
    static FeeCharge fromJson(const Json& object);

    // The sum of the lines' amounts.
    std::int64_t total() const;

    bool operator==(const FeeCharge&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    FeeCharge() = default;
};

// Sums of money amounts that cannot overflow: a sum beyond the int64 range is held at its end.
class MoneySum {
  public:
    MoneySum& operator+=(std::int64_t amount) {
        sum_ += amount;
        return *this;
    }
    std::int64_t value() const;

  private:
    __extension__ typedef __int128 Wide;
    Wide sum_ = 0;
};

// The sum of `amount` over any list of records (fee lines, payments, ...), each a field or a call.
template <class List, class Amount>
std::int64_t sumMoney(const List& records, Amount amount) {
    MoneySum sum;
    for (const auto& r : records) sum += std::invoke(amount, r);
    return sum.value();
}

}  // namespace tessaro
