#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/data/counter_records.h"
#include "app/data/money_records.h"

namespace tessaro {

// A bill priced under the settings of the moment: one priced line per bill line, in bill order, and the sums
// of their fields. Nothing of it is stored; it is worked out again whenever a price is shown or a sale is
// made.
struct BillTotals {
    std::int64_t subtotal = 0;   // the lines' gross
    std::int64_t discounts = 0;  // each line's own discount and its share of the bill discount
    std::int64_t tax = 0;
    std::int64_t total = 0;
    std::vector<SaleLine> lines;

    bool operator==(const BillTotals&) const = default;
};

// Adds one unit of `product` to the bill. The first line of the same product at the product's current price,
// with no discount and the same seller takes it (its quantity kept to three decimals); otherwise a new line
// at the product's price starts, so that a line changed by hand is never merged into.
void addProduct(Bill& bill, const Product& product, std::string_view staffId = {},
                std::string_view staffName = {});

// The discount on `gross`, between 0 and `gross`: a positive percent of it (100 at most), else the amount.
// Nothing comes off a gross below 1.
std::int64_t amountOf(const Discount& discount, std::int64_t gross);

// Prices the bill: each line's gross and own discount, the bill discount spread over the lines' nets by the
// largest remainder, and the tax of what is left, inclusive or exclusive as the settings say. A line's rate
// is its product's own, else the settings' default rate of the moment. Throws UserError when an amount does
// not fit 64 bits or an inclusive rate leaves no price.
BillTotals totals(const Bill& bill, const Settings& settings);

// The number of items on the bill, as shown in "{n} items": the sum of the lines' quantities.
double billQuantity(const Bill& bill);

}  // namespace tessaro
