/*
 * Builds up a bill and prices it. Pricing takes two passes: the first finds each line's gross, own
 * discount and net, the second takes off the line's share of the bill discount and works out the
 * tax. They cannot be merged, because the shares depend on the sum of all the nets.
 */
#include "app/counter/bill_totals.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/data/money_math.h"

namespace tessaro {

void addProduct(Bill& bill, const Product& product, std::string_view staffId, std::string_view staffName) {
    for (BillLine& line : bill.lines) {
        if (line.product.id == product.id && line.unitPrice == product.price && line.discount.isNone() &&
            line.staffId == staffId) {
            // Rounding keeps binary fractions from piling up over repeated additions: 2.3334
            // becomes 3.333.
            line.qty = std::round(1000 * (line.qty + 1)) / 1000;
            return;
        }
    }
    bill.lines.push_back(
        BillLine{product, 1, product.price, kNoDiscount, std::string(staffId), std::string(staffName)});
}

std::int64_t amountOf(const Discount& discount, std::int64_t gross) {
    // Leaving here also keeps the clamp below valid, whose upper bound must not lie under its
    // lower bound of 0.
    if (gross < 1) return 0;
    const std::int64_t off =
        discount.percent > 0 ? percentOfMoney(gross, std::min(discount.percent, 100.0)) : discount.amount;
    return std::clamp<std::int64_t>(off, 0, gross);
}

BillTotals totals(const Bill& bill, const Settings& settings) {
    BillTotals result;
    const std::size_t n = bill.lines.size();
    std::vector<std::int64_t> gross(n), own(n), nets(n);
    std::int64_t netSum = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const BillLine& line = bill.lines[j];
        gross[j] = scaleMoney(line.unitPrice, line.qty);
        own[j] = amountOf(line.discount, gross[j]);
        nets[j] = gross[j] - own[j];  // own lies within 0..gross
        netSum = addMoney(netSum, nets[j]);
    }
    // The bill discount is measured on the nets, so a percentage applies after the lines' own
    // discounts. Nets of 1000 and 500 with 150 off get shares of 100 and 50.
    const std::vector<std::int64_t> shares = spreadDiscount(amountOf(bill.discount, netSum), nets);

    const bool inclusive = settings.taxMode == TaxMode::inclusive;
    result.lines.reserve(n);
    for (std::size_t j = 0; j < n; ++j) {
        const BillLine& line = bill.lines[j];
        const Product& product = line.product;
        const double rate = product.taxRate.value_or(settings.defaultTaxRate);
        const std::int64_t g = nets[j] - shares[j];  // a share never passes its net
        const std::int64_t tax = inclusive ? inclusiveTax(g, rate) : percentOfMoney(g, rate);

        SaleLine& priced = result.lines.emplace_back();
        priced.productId = product.id;
        priced.name = product.name;
        priced.sku = product.sku;
        priced.unit = product.unit;
        priced.isService = product.isService;
        priced.qty = line.qty;
        priced.unitPrice = line.unitPrice;
        priced.unitCost = product.cost;
        priced.taxRate = rate;
        priced.gross = gross[j];
        priced.discount = own[j] + shares[j];
        priced.tax = tax;
        // With 900 left at a rate of 10, exclusive tax adds 90 for a total of 990; inclusive tax
        // is already part of the 900, which stays the total.
        priced.total = inclusive ? g : addMoney(g, tax);
        priced.staffId = line.staffId;
        priced.staffName = line.staffName;

        // The sums add up amounts already rounded per line, so they agree with the lines.
        result.subtotal = addMoney(result.subtotal, priced.gross);
        result.discounts = addMoney(result.discounts, priced.discount);
        result.tax = addMoney(result.tax, priced.tax);
        result.total = addMoney(result.total, priced.total);
    }
    return result;
}

double billQuantity(const Bill& bill) {
    return bill.itemCount();
}

}  // namespace tessaro
