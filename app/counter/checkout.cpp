/*
 * Completes a sale from a bill and its payments, and offers round cash amounts for what is due.
 * Checkout first prices the bill and settles payments, change and student balance in local values,
 * where a refusal leaves the data set as it was. It then draws the number, updates stock, balance
 * and sales, and touches every document the sale changes. Keep new checks, and sums that can
 * overflow, in the first half.
 */
#include "app/counter/checkout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "app/catalogue/stock.h"
#include "app/counter/bill_totals.h"
#include "app/data/checked_money.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"

namespace tessaro {
namespace {

void checkLines(const Bill& bill) {
    if (bill.lines.empty()) throw UserError(std::string(kEmptyBill));
    for (const BillLine& line : bill.lines) {
        // Written as a negation so that a quantity that is not a number is refused too; `qty <= 0`
        // would let it through.
        if (!(line.qty > 0)) throw UserError(std::string(kQuantityNotPositive));
        if (line.unitPrice < 0) throw UserError(std::string(kNegativePrice));
    }
}

struct PaymentSums {
    std::vector<Payment> counted;  // amounts above 0, in their order
    std::int64_t paid = 0;
    std::int64_t cash = 0;
    std::int64_t credit = 0;
};

// The sums cover just the payments that count, so a negative entry cannot lower what was paid.
// Cash and credit are also summed apart, because change comes out of cash and credit goes on a
// student's balance.
PaymentSums sumPayments(const std::vector<Payment>& payments) {
    PaymentSums sums;
    for (const Payment& p : payments) {
        if (p.amount <= 0) continue;
        sums.counted.push_back(p);
        sums.paid = addMoney(sums.paid, p.amount);
        if (p.method == PayMethod::cash) sums.cash = addMoney(sums.cash, p.amount);
        if (p.method == PayMethod::credit) sums.credit = addMoney(sums.credit, p.amount);
    }
    return sums;
}

}  // namespace

const Sale& checkout(DataService& service, const Bill& bill, const std::vector<Payment>& payments,
                     std::int64_t tip, const std::string& tipStaffId, const std::string& saleId) {
    DataSet& data = service.data();
    if (const Sale* done = data.findSale(saleId)) {
        // A retry touches the same documents as the first attempt, while the number, stock and
        // balance stay as that attempt left them.
        for (const DocRef& doc : saleDocuments(*done)) service.touch(doc);
        return *done;
    }

    if (tip < 0) throw UserError(std::string(kNegativeTip));
    checkLines(bill);
    BillTotals priced = totals(bill, data.settings);
    const std::int64_t due = addMoney(priced.total, tip);

    PaymentSums sums = sumPayments(payments);
    if (sums.paid < due) {
        throw UserError(std::string(kPaymentShort),
                        {{"amount", isolatedMoney(subtractMoney(due, sums.paid), data.settings.currency)}});
    }
    const std::int64_t change = sums.paid - due;  // both lie in 0..int64 max
    // What was paid other than in cash must not pass the due, which also means that the change
    // never exceeds the cash. For a due of 700, card 500 and cash 500 pass with 300 change; card
    // 800 is refused.
    if (due < sums.paid - sums.cash) throw UserError(std::string(kOnlyCashGivesChange));

    Student* accountStudent = nullptr;
    std::int64_t newBalance = 0;
    if (sums.credit > 0) {
        if (bill.customer) accountStudent = data.students.find(bill.customer->id);
        if (accountStudent == nullptr) throw UserError(std::string(kChooseAccountStudent));
        // Added up before anything changes, so that a balance past the range is refused while the
        // sale can still be dropped.
        newBalance = addMoney(accountStudent->balance, sums.credit);
    }

    std::vector<Payment> kept;
    kept.reserve(sums.counted.size() + 1);
    // Not negative after the check above: cash of 500 less 300 change keeps 200. When all the cash
    // goes back as change, no cash payment is stored.
    const std::int64_t cashKept = sums.cash - change;
    if (cashKept > 0) kept.push_back(Payment{PayMethod::cash, cashKept});
    for (const Payment& p : sums.counted) {
        if (p.method != PayMethod::cash) kept.push_back(p);
    }

    std::string tipStaff;
    // The seller is worked out here because the priced lines are moved into the sale below. A tip
    // of 0 names nobody.
    if (tip >= 1) tipStaff = !tipStaffId.empty() ? tipStaffId : topSellerId(priced.lines);

    // From here on nothing is refused: the number is drawn only for a sale that happens.
    const LocalTime now = service.now();
    std::optional<std::string> customerId;
    std::string customerName;
    if (bill.customer) {
        customerId = bill.customer->id;
        customerName = bill.customer->name;
    }
    Sale sale(service.nextNumber("sale", "S"), SaleKind::sale, now, std::move(priced.lines), std::move(kept),
              std::move(customerId), std::move(customerName), data.settings.cashierName, bill.note,
              data.settings.taxMode);
    if (!saleId.empty()) sale.id = saleId;
    sale.change = change;
    sale.tip = tip;
    sale.tipStaffId = std::move(tipStaff);

    for (const BillLine& line : bill.lines) {
        // Stock belongs to the data set's record, so the product is looked up by id rather than
        // taken from the bill line. One that is gone or not tracked is skipped, with no move,
        // though its line is still sold. Two lines of one product lower the stock twice and leave
        // two moves.
        Product* product = data.products.find(line.product.id);
        if (product == nullptr || !product->trackStock) continue;
        product->stock = roundQty(product->stock - line.qty);
        StockMove move;
        move.productId = product->id;
        move.productName = product->name;
        move.delta = -line.qty;
        move.reason = MoveReason::sale;
        move.time = now;
        move.ref = sale.number;
        move.unitCost = product->cost;
        data.moves.push_back(std::move(move));
    }
    if (accountStudent != nullptr) accountStudent->balance = newBalance;
    data.sales.push_back(std::move(sale));
    for (const DocRef& doc : saleDocuments(data.sales.back())) service.touch(doc);
    return data.sales.back();
}

std::string topSellerId(std::span<const SaleLine> lines) {
    // Wider than the 64-bit line totals, so adding them up cannot overflow and needs no refusal.
    __extension__ typedef __int128 Wide;
    std::vector<std::pair<std::string_view, Wide>> sums;  // in the order of each seller's first line
    for (const SaleLine& line : lines) {
        if (line.staffId.empty()) continue;
        auto it =
            std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == line.staffId; });
        if (it == sums.end()) {
            sums.emplace_back(line.staffId, line.total);
        } else {
            it->second += line.total;
        }
    }
    if (sums.empty()) return {};
    auto best = sums.begin();
    for (auto it = sums.begin(); it != sums.end(); ++it) {
        // The strict comparison lets the earlier seller win a tie: with 300, 500 and 500, the
        // second is chosen.
        if (it->second > best->second) best = it;
    }
    return std::string(best->first);
}

DocRefs saleDocuments(const Sale& sale) {
    DocRefs refs{DocRef::salesDay(sale.time), DocRef::of(DocRef::Kind::counters),
                 DocRef::of(DocRef::Kind::products), DocRef::movesMonth(sale.time)};
    // Decided by the student named on the sale, not by whether part of it went on account.
    if (sale.customerId) refs.push_back(DocRef::of(DocRef::Kind::students));
    return refs;
}

std::vector<std::int64_t> quickCashAmounts(std::int64_t remaining, std::int64_t unitFactor) {
    std::vector<std::int64_t> amounts;
    if (remaining < 1) return amounts;
    amounts.push_back(remaining);
    for (const std::int64_t units : {5, 10, 20, 50, 100}) {
        if (amounts.size() == 4) break;
        std::int64_t step = 0;
        if (__builtin_mul_overflow(units, unitFactor, &step) || step <= 0) continue;
        // Rounds up without first adding to `remaining`, which could overflow. With 1230 due and a
        // factor of 100, the offers are 1230, 1500, 2000 and 5000: 20 units give 2000 again, and
        // the list is then full before 100 units.
        const std::int64_t steps = remaining / step + (remaining % step != 0 ? 1 : 0);
        std::int64_t candidate = 0;
        if (__builtin_mul_overflow(steps, step, &candidate)) continue;
        if (std::find(amounts.begin(), amounts.end(), candidate) == amounts.end())
            amounts.push_back(candidate);
    }
    return amounts;
}

}  // namespace tessaro
