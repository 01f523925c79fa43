#include "app/counter/refunds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "app/catalogue/stock.h"
#include "app/data/checked_money.h"
#include "app/data/money_math.h"
#include "app/data/numbers.h"
#include "app/shell/format.h"

namespace tessaro {
namespace {

// The sale line index a refund line names, when it names one of `lineCount` lines.
std::optional<std::size_t> refundedIndex(const SaleLine& line, std::size_t lineCount) {
    const std::string& sku = line.sku;
    if (sku.size() < 2 || sku[0] != '#') return std::nullopt;
    long long index = 0;
    const char* end = sku.data() + sku.size();
    const auto [ptr, ec] = std::from_chars(sku.data() + 1, end, index);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if (index < 0 || static_cast<unsigned long long>(index) >= lineCount) return std::nullopt;
    return static_cast<std::size_t>(index);
}

// An amount of the sale line for `qty` of it: the exact proportional share, but never more than what is left
// of the amount (`rest`, after earlier refunds); all that is left takes exactly the rest.
std::int64_t shareOfRest(std::int64_t lineAmount, std::int64_t rest, double qty, double lineQty,
                         bool allLeft) {
    if (allLeft) return rest;
    return std::clamp<std::int64_t>(shareOfMoney(lineAmount, qty, lineQty), 0, rest);
}

// The four amounts of a line, or what is left of them.
struct LineAmounts {
    std::int64_t gross = 0;
    std::int64_t discount = 0;
    std::int64_t tax = 0;
    std::int64_t total = 0;
};

// The amounts of a refund line. The total, the discount and the tax are shares of the line's; the gross is
// what makes them add up (gross − discount, plus the tax when the till added it, is the total), so that the
// refund's receipt sums like the sale's did. When rounding pushes that gross past what is left of the line's
// gross or below 0, the tax takes the unit or two instead: the total is what the customer gets back and
// stays the share. Every amount stays between 0 and what earlier refunds left of it; all that is left of a
// line takes exactly the rest of each amount.
LineAmounts refundAmounts(const SaleLine& line, const LineAmounts& rest, double qty, bool allLeft,
                          bool taxAdded) {
    LineAmounts out;
    out.total = shareOfRest(line.total, rest.total, qty, line.qty, allLeft);
    out.discount = shareOfRest(line.discount, rest.discount, qty, line.qty, allLeft);
    out.tax = shareOfRest(line.tax, rest.tax, qty, line.qty, allLeft);
    if (allLeft) {
        out.gross = rest.gross;
        return out;
    }
    const auto grossOf = [&] {
        const std::int64_t g = addMoney(out.total, out.discount);
        return taxAdded ? subtractMoney(g, out.tax) : g;
    };
    out.gross = grossOf();
    if (taxAdded && out.gross > rest.gross) {
        out.tax = std::min(rest.tax, addMoney(out.tax, out.gross - rest.gross));
        out.gross = grossOf();
    }
    if (taxAdded && out.gross < 0) {
        out.tax = std::max<std::int64_t>(0, addMoney(out.total, out.discount));
        out.gross = grossOf();
    }
    if (out.gross > rest.gross) {
        // Only refunds stored with amounts that did not add up get here: the discount gives way.
        out.discount = std::max<std::int64_t>(0, out.discount - (out.gross - rest.gross));
        out.gross = grossOf();
    }
    out.gross = std::clamp<std::int64_t>(out.gross, 0, std::max<std::int64_t>(0, rest.gross));
    return out;
}

}  // namespace

std::vector<double> refundedQuantities(const DataSet& data, const Sale& sale) {
    std::vector<double> refunded(sale.lines.size(), 0.0);
    for (const Sale* refund : data.refundsOf(sale)) {
        for (const SaleLine& line : refund->lines) {
            if (const auto index = refundedIndex(line, sale.lines.size())) refunded[*index] += line.qty;
        }
    }
    return refunded;
}

bool canRefund(const DataSet& data, const Sale& sale) {
    if (sale.kind != SaleKind::sale) return false;
    const std::vector<double> refunded = refundedQuantities(data, sale);
    for (std::size_t i = 0; i < sale.lines.size(); ++i) {
        if (sale.lines[i].qty - refunded[i] > kRefundableQty) return true;
    }
    return false;
}

RefundState refundState(const DataSet& data, const Sale& sale) {
    if (sale.kind != SaleKind::sale) return RefundState::none;
    const std::vector<double> refunded = refundedQuantities(data, sale);
    bool any = false;
    bool left = false;
    for (std::size_t i = 0; i < sale.lines.size(); ++i) {
        if (refunded[i] > 0) any = true;
        if (sale.lines[i].qty - refunded[i] > kRefundableQty) left = true;
    }
    if (!any) return RefundState::none;
    return left ? RefundState::partly : RefundState::refunded;
}

const Sale& refundSale(DataService& service, const Sale& sale,
                       const std::vector<std::pair<int, double>>& chosen, PayMethod method, bool restock,
                       const std::string& refundId) {
    DataSet& data = service.data();
    if (const Sale* done = data.findSale(refundId)) {
        for (const DocRef& doc : refundDocuments(*done)) service.touch(doc);
        return *done;
    }
    if (sale.kind == SaleKind::refund) throw UserError(std::string(kRefundOfRefund));

    const std::vector<double> refunded = refundedQuantities(data, sale);
    const std::vector<const Sale*> earlier = data.refundsOf(sale);
    std::vector<SaleLine> lines;
    for (const auto& [index, qty] : chosen) {
        if (!(qty > 0)) continue;
        if (index < 0 || static_cast<std::size_t>(index) >= sale.lines.size()) {
            throw UserError(std::string(kUnknownLine));
        }
        const auto i = static_cast<std::size_t>(index);
        const SaleLine& line = sale.lines[i];
        const double left = roundQty(line.qty - refunded[i]);
        if (qty > left + 1e-9) {
            throw UserError(std::string(kOnlyLeftToRefund),
                            {{"qty", formatNumber(left)}, {"name", line.name}});
        }
        // What earlier refunds left of each amount of this line.
        MoneySum gross, discount, tax, total;
        for (const Sale* refund : earlier) {
            for (const SaleLine& r : refund->lines) {
                if (refundedIndex(r, sale.lines.size()) != i) continue;
                gross += r.gross;
                discount += r.discount;
                tax += r.tax;
                total += r.total;
            }
        }
        const auto restOf = [](std::int64_t amount, std::int64_t taken) {
            return std::max<std::int64_t>(0, subtractMoney(amount, taken));
        };
        const LineAmounts rest{restOf(line.gross, gross.value()), restOf(line.discount, discount.value()),
                               restOf(line.tax, tax.value()), restOf(line.total, total.value())};
        const bool allLeft = std::fabs(qty - left) < 1e-9;
        const LineAmounts amounts =
            refundAmounts(line, rest, qty, allLeft, sale.taxMode == TaxMode::exclusive);
        SaleLine out;
        out.productId = line.productId;
        out.name = line.name;
        out.sku = "#" + std::to_string(i);
        out.unit = line.unit;
        out.qty = qty;
        out.unitPrice = line.unitPrice;
        out.unitCost = line.unitCost;
        out.taxRate = line.taxRate;
        out.gross = amounts.gross;
        out.discount = amounts.discount;
        out.tax = amounts.tax;
        out.total = amounts.total;
        out.staffId = line.staffId;
        out.staffName = line.staffName;
        out.isService = line.isService;
        lines.push_back(std::move(out));
    }
    if (lines.empty()) throw UserError(std::string(kChooseWhatToRefund));
    std::int64_t amount = 0;
    for (const SaleLine& l : lines) amount = addMoney(amount, l.total);

    Student* student = nullptr;
    std::int64_t newBalance = 0;
    if (method == PayMethod::credit) {
        // Money goes back to an account only when there is still a student to hold it.
        if (sale.customerId) student = data.students.find(*sale.customerId);
        if (student == nullptr) throw UserError(std::string(kNoAccountToCredit));
        newBalance = subtractMoney(student->balance, amount);
    }

    const LocalTime now = service.now();
    Sale refund(service.nextNumber("refund", "R"), SaleKind::refund, now, std::move(lines),
                {Payment{method, amount}}, sale.customerId, sale.customerName, data.settings.cashierName,
                "Refund of " + sale.number, sale.taxMode);
    if (!refundId.empty()) refund.id = refundId;
    refund.refundOf = sale.id;

    if (restock) {
        for (const SaleLine& line : refund.lines) {
            Product* product = data.products.find(line.productId);
            if (product == nullptr || !product->trackStock) continue;
            product->stock = roundQty(product->stock + line.qty);
            StockMove move;
            move.productId = product->id;
            move.productName = product->name;
            move.delta = line.qty;
            move.reason = MoveReason::refund;
            move.time = now;
            move.ref = refund.number;
            move.unitCost = line.unitCost;
            data.moves.push_back(std::move(move));
        }
    }
    if (student != nullptr) student->balance = newBalance;
    data.sales.push_back(std::move(refund));
    for (const DocRef& doc : refundDocuments(data.sales.back())) service.touch(doc);
    return data.sales.back();
}

DocRefs refundDocuments(const Sale& refund) {
    DocRefs refs{DocRef::salesDay(refund.time), DocRef::of(DocRef::Kind::counters),
                 DocRef::of(DocRef::Kind::products), DocRef::movesMonth(refund.time)};
    const bool toAccount = std::any_of(refund.payments.begin(), refund.payments.end(),
                                       [](const Payment& p) { return p.method == PayMethod::credit; });
    if (toAccount) refs.push_back(DocRef::of(DocRef::Kind::students));
    return refs;
}

std::int64_t refundEstimate(const Sale& sale, const std::vector<std::pair<int, double>>& chosen) {
    MoneySum sum;
    for (const auto& [index, qty] : chosen) {
        if (index < 0 || static_cast<std::size_t>(index) >= sale.lines.size()) continue;
        const SaleLine& line = sale.lines[static_cast<std::size_t>(index)];
        if (!(line.qty > 0) || !std::isfinite(line.qty) || !std::isfinite(qty)) continue;
        sum += shareOfMoney(line.total, qty, line.qty);
    }
    return sum.value();
}

RefundChoice::RefundChoice(const DataSet& data, const Sale& sale) {
    const std::vector<double> refunded = refundedQuantities(data, sale);
    for (std::size_t i = 0; i < sale.lines.size(); ++i) {
        left_.push_back(sale.lines[i].qty - refunded[i]);
        if (listed(i)) chosen_.emplace_back(static_cast<int>(i), left_[i]);
    }
    offersCredit_ = sale.customerId && data.students.find(*sale.customerId) != nullptr;
    if (!sale.payments.empty()) method = sale.payments.front().method;
    if (method == PayMethod::credit && !offersCredit_) method = PayMethod::cash;
}

std::optional<double> RefundChoice::quantity(std::size_t line) const {
    for (const auto& [index, qty] : chosen_) {
        if (static_cast<std::size_t>(index) == line) return qty;
    }
    return std::nullopt;
}

void RefundChoice::tick(std::size_t line, bool on) {
    if (line >= left_.size()) return;
    std::erase_if(chosen_, [&](const auto& c) { return static_cast<std::size_t>(c.first) == line; });
    if (on && listed(line)) chosen_.emplace_back(static_cast<int>(line), left_[line]);
}

bool RefundChoice::typeQuantity(std::size_t line, std::string_view text) {
    if (line >= left_.size()) return false;
    const std::optional<double> qty = parseQuantity(text);
    if (!qty || !(*qty > 0) || *qty > left_[line] + kRefundableQty) return false;
    for (auto& [index, chosenQty] : chosen_) {
        if (static_cast<std::size_t>(index) != line) continue;
        chosenQty = *qty;
        return true;
    }
    return false;
}

}  // namespace tessaro
