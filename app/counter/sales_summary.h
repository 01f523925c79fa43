#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/counter_records.h"
#include "app/data/ordered_map.h"

namespace tessaro {

// The report periods, in the order of their chips.
enum class ReportRange { today, yesterday, week, month, thisMonth };
inline constexpr std::array<ReportRange, 5> kReportRanges = {ReportRange::today, ReportRange::yesterday,
                                                             ReportRange::week, ReportRange::month,
                                                             ReportRange::thisMonth};
// The chip label (English, the catalogue key).
std::string_view reportRangeLabel(ReportRange range);

// The period's first instant (included) and its end (excluded): local midnights around `now`'s day.
std::pair<LocalTime, LocalTime> periodRange(ReportRange range, const LocalTime& now);

// The counter figures of one item over a period; sales add and refunds subtract.
struct ProductSales {
    std::string name;  // of the first line met for the item
    double qty = 0;
    std::int64_t net = 0;     // line total less tax
    std::int64_t profit = 0;  // net less the line cost
};

// Every figure of a report period in one pass over the sales. Money is minor units; a refund's amounts count
// with a minus sign in the signed sums.
struct SalesSummary {
    LocalTime from, to;
    int salesCount = 0;
    int refundCount = 0;
    std::int64_t gross = 0;      // of the sales only
    std::int64_t discounts = 0;  // of the sales only
    std::int64_t refunded = 0;   // the refunds' totals, positive
    std::int64_t net = 0;
    std::int64_t tax = 0;
    std::int64_t total = 0;
    std::int64_t cost = 0;
    double itemsSold = 0;                                      // of the sales only
    std::vector<std::pair<PayMethod, std::int64_t>> byMethod;  // the five methods, in order
    OrderedMap<ProductSales> byProduct;                        // by product id
    std::array<std::int64_t, 24> byHour{};
    std::map<std::string, std::int64_t> byDay;  // by day key
    std::int64_t feeItemsNet = 0;
    std::int64_t shopItemsNet = 0;

    std::int64_t methodAmount(PayMethod method) const;
    // The item rows by net, highest first; at most n.
    std::vector<const ProductSales*> topProducts(std::size_t n) const;
    // (net − cost) / net; 0 when net is 0.
    double margin() const;
    // net − cost, held at the ends of the money range.
    std::int64_t profit() const;
    // What a sale brought before refunds: (total + refunded) / salesCount, the remainder dropped; 0 without
    // sales.
    std::int64_t averageBill() const;
};

// The summary of the sales whose time lies in [from, to).
SalesSummary summarizeSales(const std::list<Sale>& sales, const LocalTime& from, const LocalTime& to);

// The same summary, kept between the reports' reloads for the last few periods asked for. Sales are never
// changed once made (a refund is a sale of its own), and new ones go at the end of the list, so a reload of a
// period asked for before adds only the sales put at the end since then. The sales are known again by their
// number, their first sale and the last sale summed; a list changed in any other way (days loaded into it, a
// sale taken away, the data replaced) is summed afresh. The figures are exactly those of summarizeSales, the
// sales being added in the same order.
class SalesSummaryCache {
  public:
    // The chips' periods all stay at hand.
    static constexpr std::size_t kPeriods = kReportRanges.size();

    SalesSummaryCache();
    ~SalesSummaryCache();
    SalesSummaryCache(const SalesSummaryCache&) = delete;
    SalesSummaryCache& operator=(const SalesSummaryCache&) = delete;

    // `day`, when given, holds in list order every sale of the one day that [from, to) lies within (the
    // data set's day index): a period summed afresh walks only it, in the same order as the list.
    SalesSummary summarize(const std::list<Sale>& sales, const LocalTime& from, const LocalTime& to,
                           const std::vector<const Sale*>* day = nullptr);
    // Whether [from, to) has been summed since the last clear: summing it again walks only the sales added
    // since.
    bool holds(const LocalTime& from, const LocalTime& to) const;
    // Forgets every period, for sales that were replaced rather than added to.
    void clear();

  private:
    struct Period;
    std::list<Period> periods_;  // the most recently asked for first
};

}  // namespace tessaro
