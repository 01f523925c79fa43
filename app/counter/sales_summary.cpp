/*
 * Adds up sales into the figures of a report period, either from scratch or by continuing sums
 * kept from an earlier call. Each sale in the period goes through Parts::add, which keeps 128-bit
 * running sums, and finish turns these into a SalesSummary held to the 64-bit money range. Because
 * the wide sums outlive finish, the cache can keep one Parts per period and add only the sales
 * appended since. Both routes share the same add and finish, and both take a period as start
 * included, end excluded.
 */
#include "app/counter/sales_summary.h"

#include <algorithm>
#include <limits>

#include "app/data/enums.h"
#include "app/data/money_math.h"
#include "app/shell/translate.h"

namespace tessaro {
namespace {

// __extension__ keeps GCC and Clang from warning about the non-standard 128-bit type in pedantic
// builds.
__extension__ typedef __int128 Wide;

// Signed sums that are held at the ends of the money range rather than wrapped.
struct Signed {
    // Kept unclamped until get, so a sum that passes the maximum and comes back is still exact:
    // the maximum plus 5 minus 5 gives the maximum, not 5 less.
    Wide value = 0;
    // Widened before the multiplication, since -1 times the lowest 64-bit value does not fit in 64
    // bits.
    void add(int sign, std::int64_t amount) { value += sign * static_cast<Wide>(amount); }
    std::int64_t get() const {
        constexpr Wide max = std::numeric_limits<std::int64_t>::max();
        constexpr Wide min = std::numeric_limits<std::int64_t>::min();
        return value > max   ? std::numeric_limits<std::int64_t>::max()
               : value < min ? std::numeric_limits<std::int64_t>::min()
                             : static_cast<std::int64_t>(value);
    }
};

// The running form of a ProductSales row; finish copies it over with the money clamped.
struct ProductSums {
    std::string name;
    double qty = 0;
    Signed net, profit;
};

// The sums of a summary before they are held to the money range, the sales added one by one in list order.
struct Parts {
    int salesCount = 0;
    int refundCount = 0;
    Signed gross, discounts, refunded, net, tax, total, cost, feeNet, shopNet;
    double itemsSold = 0;
    std::array<Signed, 5> byMethod{};
    std::array<Signed, 24> byHour{};
    std::map<std::string, Signed> byDay;
    OrderedMap<ProductSums> byProduct;
    // The day's sum at hand while the sales keep to one day, as they do in time order.
    Signed* daySum = nullptr;
    LocalTime dayOf{0, 0, 0};

    // A sale line with total 1180, tax 180 and cost 600 adds 1000 to net and 400 to the item's
    // profit. The same line in a refund takes both away again, adds 1180 to refunded, and leaves
    // gross, discounts and itemsSold as they were.
    void add(const Sale& sale) {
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
                itemsSold += line.qty;
            }
            (line.isService ? feeNet : shopNet).value += sign * lineNet;

            // The name is stored only when the row is made, so an item renamed later keeps the
            // name of its first line here.
            ProductSums* row = byProduct.find(line.productId);
            if (row == nullptr) row = &byProduct.put(line.productId, ProductSums{line.name, 0, {}, {}});
            row->qty += sign * line.qty;
            row->net.value += sign * lineNet;
            row->profit.value += sign * (lineNet - c);
        }
        (refund ? refundCount : salesCount) += 1;
        for (const Payment& p : sale.payments) {
            const auto m = static_cast<std::size_t>(p.method);
            // An amount whose method lies outside the five slots is left out of byMethod; the
            // totals, which come from the lines, still count the sale.
            if (m < byMethod.size()) byMethod[m].add(sign, p.amount);
        }
        const std::int64_t t = saleTotal.get();
        // The key is built and looked up only when the date differs from the previous sale's. The
        // pointer stays good as other days are added, because std::map does not move its entries.
        if (daySum == nullptr || sale.time.year != dayOf.year || sale.time.month != dayOf.month ||
            sale.time.day != dayOf.day) {
            dayOf = sale.time;
            daySum = &byDay[isoDate(sale.time)];
        }
        daySum->add(sign, t);
        // A sale with an hour outside 0 to 23 is missing from byHour but still counts in its day.
        if (sale.time.hour >= 0 && sale.time.hour < 24)
            byHour[static_cast<std::size_t>(sale.time.hour)].add(sign, t);
    }

    // Changes nothing in the sums, so more sales can be added afterwards and finish called again.
    SalesSummary finish(const LocalTime& from, const LocalTime& to) const {
        SalesSummary s;
        s.from = from;
        s.to = to;
        s.salesCount = salesCount;
        s.refundCount = refundCount;
        s.gross = gross.get();
        s.discounts = discounts.get();
        s.refunded = refunded.get();
        s.net = net.get();
        s.tax = tax.get();
        s.total = total.get();
        s.cost = cost.get();
        s.itemsSold = itemsSold;
        s.feeItemsNet = feeNet.get();
        s.shopItemsNet = shopNet.get();
        // Gives a row to each method, those with a sum of 0 included, whereas byDay holds only
        // days that had a sale.
        for (PayMethod m : kPayMethods)
            s.byMethod.emplace_back(m, byMethod[static_cast<std::size_t>(m)].get());
        for (std::size_t h = 0; h < 24; ++h) s.byHour[h] = byHour[h].get();
        for (const auto& [day, sum] : byDay) s.byDay[day] = sum.get();
        for (const auto& [id, row] : byProduct) {
            s.byProduct.put(id, ProductSales{row.name, row.qty, row.net.get(), row.profit.get()});
        }
        return s;
    }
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

// The end is tomorrow's midnight for every range but yesterday, so today's sales so far are
// included. Six days back plus today makes the 7 days of week, and 29 plus today the 30 of month;
// on the 1st, thisMonth covers the same single day as today.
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

// The pointers refer to rows of this summary's byProduct, so they must not outlive it. The stable
// sort leaves items of equal net in the map's order.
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

std::int64_t SalesSummary::profit() const {
    Signed p;
    p.add(1, net);
    p.add(-1, cost);
    return p.get();
}

// Total already has the refunds taken off, so adding refunded restores the sales alone: sales of
// 1000 and a refund of 200 give 800 + 200, and over 3 sales 333. The division is done on the wide
// sum, before it is clamped.
std::int64_t SalesSummary::averageBill() const {
    if (salesCount <= 0) return 0;
    Signed sum;
    sum.add(1, total);
    sum.add(1, refunded);
    sum.value /= salesCount;
    return sum.get();
}

SalesSummary summarizeSales(const std::list<Sale>& sales, const LocalTime& from, const LocalTime& to) {
    Parts parts;
    for (const Sale& sale : sales) {
        // Skips rather than stops at a sale past the end, as the list may not be in time order
        // throughout. A sale exactly at `to` belongs to the next period.
        if (sale.time < from || !(sale.time < to)) continue;
        parts.add(sale);
    }
    return parts.finish(from, to);
}

// The count and both ids describe the whole list at the last call, not just the sales inside the
// period, because they serve to recognise the list itself.
struct SalesSummaryCache::Period {
    LocalTime from, to;
    // What the sales were when they were summed: their number, first and last sale.
    std::size_t count = 0;
    std::string firstId, lastId;
    Parts parts;
};

// Defined here because the list member needs the full Period type, which the header only declares.
SalesSummaryCache::SalesSummaryCache() = default;
SalesSummaryCache::~SalesSummaryCache() = default;

SalesSummary SalesSummaryCache::summarize(const std::list<Sale>& sales, const LocalTime& from,
                                          const LocalTime& to, const std::vector<const Sale*>* day) {
    auto kept = std::find_if(periods_.begin(), periods_.end(),
                             [&](const Period& p) { return p.from == from && p.to == to; });
    if (kept == periods_.end()) {
        // The list runs from latest to earliest asked for, so the back is the period unused the
        // longest, such as one from before midnight.
        if (periods_.size() == kPeriods) periods_.pop_back();
        periods_.push_front(Period{from, to, 0, {}, {}, {}});
        kept = periods_.begin();
    } else if (kept != periods_.begin()) {
        periods_.splice(periods_.begin(), periods_, kept);
    }
    Period& p = *kept;
    const auto added = static_cast<std::ptrdiff_t>(sales.size()) - static_cast<std::ptrdiff_t>(p.count);
    // With 100 sales counted and 103 now, added is 3: the fourth from the end must be the last
    // sale summed, and adding resumes at the third from the end. The count test comes first
    // because an empty list has no front.
    const bool grown = added >= 0 && (p.count == 0 || (sales.front().id == p.firstId &&
                                                       std::prev(sales.end(), added + 1)->id == p.lastId));
    // Stepping back over the new sales only: a walk over the whole list costs as much as the summing.
    auto next = grown && p.count > 0 ? std::prev(sales.end(), added) : sales.begin();
    if (!grown) p.parts = Parts();
    // The day at hand may be another by now.
    p.parts.daySum = nullptr;
    // The day's list is used only when nothing is summed yet; taking it on top of kept sums would
    // count its sales twice.
    if (day != nullptr && (!grown || p.count == 0)) {
        for (const Sale* sale : *day) {
            if (sale->time < from || !(sale->time < to)) continue;
            p.parts.add(*sale);
        }
    } else {
        // Quantities are doubles, whose sum can depend on the order of adding, so walking on in
        // list order is what keeps the result identical to a full pass.
        for (; next != sales.end(); ++next) {
            if (next->time < from || !(next->time < to)) continue;
            p.parts.add(*next);
        }
    }
    // Recorded even when none of the new sales fell in the period, so that the next call does not
    // walk them again.
    p.count = sales.size();
    p.firstId = sales.empty() ? std::string() : sales.front().id;
    p.lastId = sales.empty() ? std::string() : sales.back().id;
    return p.parts.finish(from, to);
}

// Compares the bounds only and leaves the order of the kept periods alone, so asking does not save
// a period from being dropped.
bool SalesSummaryCache::holds(const LocalTime& from, const LocalTime& to) const {
    return std::any_of(periods_.begin(), periods_.end(),
                       [&](const Period& p) { return p.from == from && p.to == to; });
}

void SalesSummaryCache::clear() {
    periods_.clear();
}

}  // namespace tessaro
