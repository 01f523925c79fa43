#include "app/counter/sales_summary.h"

#include <algorithm>
#include <limits>

#include "app/counter/money_math.h"
#include "app/data/enums.h"
#include "app/shell/translate.h"

namespace tessaro {
namespace {

__extension__ typedef __int128 Wide;

// Signed sums that are held at the ends of the money range rather than wrapped.
struct Signed {
    Wide value = 0;
    void add(int sign, std::int64_t amount) { value += sign * static_cast<Wide>(amount); }
    std::int64_t get() const {
        constexpr Wide max = std::numeric_limits<std::int64_t>::max();
        constexpr Wide min = std::numeric_limits<std::int64_t>::min();
        return value > max   ? std::numeric_limits<std::int64_t>::max()
               : value < min ? std::numeric_limits<std::int64_t>::min()
                             : static_cast<std::int64_t>(value);
    }
};

struct ProductSums {
    std::string name;
    double qty = 0;
    Signed net, profit;
};

}  // namespace

std::string_view reportRangeLabel(ReportRange range) {
    switch (range) {
        case ReportRange::today:
            return l10n::noop("Today");
        case ReportRange::yesterday:
            return l10n::noop("Yesterday");
        case ReportRange::week:
            return l10n::noop("Last 7 days");
        case ReportRange::month:
            return l10n::noop("Last 30 days");
        case ReportRange::thisMonth:
            return l10n::noop("This month");
    }
    return {};
}

std::pair<LocalTime, LocalTime> periodRange(ReportRange range, const LocalTime& now) {
    const LocalTime today = now.startOfDay();
    const LocalTime tomorrow = today.addDays(1);
    switch (range) {
        case ReportRange::today:
            return {today, tomorrow};
        case ReportRange::yesterday:
            return {today.addDays(-1), today};
        case ReportRange::week:
            return {today.addDays(-6), tomorrow};
        case ReportRange::month:
            return {today.addDays(-29), tomorrow};
        case ReportRange::thisMonth:
            return {LocalTime::date(today.year, today.month, 1), tomorrow};
    }
    return {today, tomorrow};
}

std::int64_t SalesSummary::methodAmount(PayMethod method) const {
    for (const auto& [m, amount] : byMethod) {
        if (m == method) return amount;
    }
    return 0;
}

std::vector<const ProductSales*> SalesSummary::topProducts(std::size_t n) const {
    std::vector<const ProductSales*> rows;
    rows.reserve(byProduct.size());
    for (const auto& [id, row] : byProduct) rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ProductSales* a, const ProductSales* b) { return a->net > b->net; });
    if (rows.size() > n) rows.resize(n);
    return rows;
}

double SalesSummary::margin() const {
    if (net == 0) return 0;
    return (static_cast<double>(net) - static_cast<double>(cost)) / static_cast<double>(net);
}

SalesSummary summarizeSales(const std::list<Sale>& sales, const LocalTime& from, const LocalTime& to) {
    SalesSummary s;
    s.from = from;
    s.to = to;
    Signed gross, discounts, refunded, net, tax, total, cost, feeNet, shopNet;
    std::array<Signed, 5> byMethod{};
    std::array<Signed, 24> byHour{};
    std::map<std::string, Signed> byDay;
    // The sales come in time order, so the day's sum is kept at hand until the day changes.
    Signed* daySum = nullptr;
    LocalTime dayOf{0, 0, 0};
    OrderedMap<ProductSums> byProduct;

    for (const Sale& sale : sales) {
        if (sale.time < from || !(sale.time < to)) continue;
        const bool refund = sale.kind == SaleKind::refund;
        const int sign = refund ? -1 : 1;
        Signed saleTotal;
        for (const SaleLine& line : sale.lines) {
            const std::int64_t c = lineCost(line.unitCost, line.qty);
            const Wide lineNet = static_cast<Wide>(line.total) - line.tax;
            saleTotal.add(1, line.total);
            net.value += sign * lineNet;
            tax.add(sign, line.tax);
            total.add(sign, line.total);
            cost.add(sign, c);
            if (refund) {
                refunded.add(1, line.total);
            } else {
                gross.add(1, line.gross);
                discounts.add(1, line.discount);
                s.itemsSold += line.qty;
            }
            (line.isService ? feeNet : shopNet).value += sign * lineNet;

            ProductSums* row = byProduct.find(line.productId);
            if (row == nullptr) row = &byProduct.put(line.productId, ProductSums{line.name, 0, {}, {}});
            row->qty += sign * line.qty;
            row->net.value += sign * lineNet;
            row->profit.value += sign * (lineNet - c);
        }
        (refund ? s.refundCount : s.salesCount) += 1;
        for (const Payment& p : sale.payments) {
            const auto m = static_cast<std::size_t>(p.method);
            if (m < byMethod.size()) byMethod[m].add(sign, p.amount);
        }
        const std::int64_t t = saleTotal.get();
        if (daySum == nullptr || sale.time.year != dayOf.year || sale.time.month != dayOf.month ||
            sale.time.day != dayOf.day) {
            dayOf = sale.time;
            daySum = &byDay[isoDate(sale.time)];
        }
        daySum->add(sign, t);
        if (sale.time.hour >= 0 && sale.time.hour < 24)
            byHour[static_cast<std::size_t>(sale.time.hour)].add(sign, t);
    }
    s.gross = gross.get();
    s.discounts = discounts.get();
    s.refunded = refunded.get();
    s.net = net.get();
    s.tax = tax.get();
    s.total = total.get();
    s.cost = cost.get();
    s.feeItemsNet = feeNet.get();
    s.shopItemsNet = shopNet.get();
    for (PayMethod m : kPayMethods) s.byMethod.emplace_back(m, byMethod[static_cast<std::size_t>(m)].get());
    for (std::size_t h = 0; h < 24; ++h) s.byHour[h] = byHour[h].get();
    for (const auto& [day, sum] : byDay) s.byDay[day] = sum.get();
    for (const auto& [id, row] : byProduct) {
        s.byProduct.put(id, ProductSales{row.name, row.qty, row.net.get(), row.profit.get()});
    }
    return s;
}

}  // namespace tessaro
