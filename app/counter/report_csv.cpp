#include "app/counter/report_csv.h"

#include "app/catalogue/csv.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/students/statement.h"

namespace tessaro {
namespace {

CsvValue text(std::string_view s) {
    return std::string(s);
}

std::int64_t negate(std::int64_t amount) {
    // A stored amount of the most negative value has no positive; it is held at the top instead.
    return amount == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                              : -amount;
}

}  // namespace

std::string summaryCsv(const SalesSummary& s, const Currency& currency) {
    const auto money = [&](std::int64_t amount) -> CsvValue { return formatMoneyPlain(amount, currency); };
    __extension__ typedef __int128 Wide;
    const auto profitOf = [](std::int64_t net, std::int64_t cost) {
        const Wide p = static_cast<Wide>(net) - cost;
        constexpr Wide max = std::numeric_limits<std::int64_t>::max();
        constexpr Wide min = std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(p > max ? max : p < min ? min : p);
    };
    std::vector<CsvRow> rows = {
        {text("From"), text(isoDate(s.from))},
        {text("To"), text(isoDate(s.to.addDays(-1)))},
        {text("Sales"), std::int64_t{s.salesCount}},
        {text("Refunds"), std::int64_t{s.refundCount}},
        {text("Gross sales"), money(s.gross)},
        {text("Discounts"), money(s.discounts)},
        {text("Refunded"), money(s.refunded)},
        {text("Net sales (excl. tax)"), money(s.net)},
        {text("Tax"), money(s.tax)},
        {text("Total collected"), money(s.total)},
        {text("Cost of goods"), money(s.cost)},
        {text("Gross profit"), money(profitOf(s.net, s.cost))},
        {text("Fee item sales (excl. tax)"), money(s.feeItemsNet)},
        {text("Shop item sales (excl. tax)"), money(s.shopItemsNet)},
    };
    for (const auto& [method, amount] : s.byMethod) {
        if (amount != 0)
            rows.push_back({text("Paid by " + std::string(payMethodLabel(method))), money(amount)});
    }
    rows.push_back({});
    rows.push_back({text("Product"), text("Qty sold"), text("Net sales"), text("Profit")});
    for (const ProductSales* p : s.topProducts(1000)) {
        rows.push_back({text(p->name), text(formatNumber(p->qty)), money(p->net), money(p->profit)});
    }
    return buildCsv({text("Item"), text("Value")}, rows);
}

std::string salesCsv(const std::vector<const Sale*>& sales, const Currency& currency) {
    const auto money = [&](std::int64_t amount) -> CsvValue { return formatMoneyPlain(amount, currency); };
    const CsvRow header{text("Number"),     text("Type"),       text("Date"),     text("Time"),
                        text("Client"),     text("Item"),       text("Staff"),    text("SKU"),
                        text("Qty"),        text("Unit price"), text("Discount"), text("Tax"),
                        text("Line total"), text("Tip"),        text("Payments"), text("Cashier")};
    std::vector<CsvRow> rows;
    for (const Sale* sale : sales) {
        const bool refund = sale->kind == SaleKind::refund;
        const auto sign = [&](std::int64_t amount) { return refund ? negate(amount) : amount; };
        const std::string stamp = sale->time.toText();
        std::string payments;
        for (const Payment& p : sale->payments) {
            if (!payments.empty()) payments += "; ";
            payments += std::string(payMethodLabel(p.method)) + " " + formatMoneyPlain(p.amount, currency);
        }
        bool first = true;
        for (const SaleLine& line : sale->lines) {
            CsvValue tip = text("");
            if (first && sale->tip != 0) tip = money(sale->tip);
            rows.push_back({text(sale->number), text(refund ? "Refund" : "Sale"), text(stamp.substr(0, 10)),
                            text(stamp.substr(11, 5)), text(sale->customerName), text(line.name),
                            text(line.staffName), text(refund ? "" : line.sku),
                            text(formatNumber(refund ? -line.qty : line.qty)), money(line.unitPrice),
                            money(sign(line.discount)), money(sign(line.tax)), money(sign(line.total)), tip,
                            text(payments), text(sale->cashier)});
            first = false;
        }
    }
    return buildCsv(header, rows);
}

std::vector<const Sale*> salesInPeriod(const std::list<Sale>& sales, const LocalTime& from,
                                       const LocalTime& to) {
    std::vector<const Sale*> out;
    for (const Sale& sale : sales) {
        if (!(sale.time < from) && sale.time < to) out.push_back(&sale);
    }
    return out;
}

std::string reportFileName(std::string_view prefix, const LocalTime& from) {
    return std::string(prefix) + dayKey(from) + ".csv";
}

}  // namespace tessaro
