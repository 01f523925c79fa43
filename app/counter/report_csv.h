#pragma once

#include <string>
#include <vector>

#include "app/counter/sales_summary.h"
#include "app/data/byte_source.h"
#include "app/data/currency.h"

namespace tessaro {

// The exports of the reports. Their texts are English whatever the interface language: the files are read by
// spreadsheets and accountants, not shown.

// The summary report of a period: its figures, the payments by method and one row per item sold.
std::string summaryCsv(const SalesSummary& summary, const Currency& currency);

// One row per line of each sale, refunds with negative quantities and amounts and no SKU.
std::string salesCsv(const std::vector<const Sale*>& sales, const Currency& currency);
// The same bytes handed to `sink` in pieces of about kCsvPiece bytes, as they are made: a month's export is
// some megabytes, written out while the next piece is made rather than held whole.
inline constexpr std::size_t kCsvPiece = 64 * 1024;
void writeSalesCsv(const std::vector<const Sale*>& sales, const Currency& currency, const ByteSink& sink);

// The sales in memory whose time lies in [from, to), in the order held (time order).
std::vector<const Sale*> salesInPeriod(const std::list<Sale>& sales, const LocalTime& from,
                                       const LocalTime& to);

// The export's file name: prefix, the period's first day (YYYY-MM-DD) and ".csv".
std::string reportFileName(std::string_view prefix, const LocalTime& from);

}  // namespace tessaro
