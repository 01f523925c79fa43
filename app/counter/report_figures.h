#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/counter/sales_summary.h"
#include "app/data/byte_source.h"
#include "app/data/data_set.h"

namespace tessaro {

// The fee figures of the reports over a period [from, to), read from the data at every build.
struct FeesReport {
    std::int64_t collected = 0;  // the students' payments in the period
    int payments = 0;
    std::int64_t charged = 0;  // the fee charges made in the period
    std::int64_t dueNow = 0;   // every balance of at least one minor unit
    int owing = 0;             // students with a balance above 0
    // Today's attendance over the active students of each class: marked, counted, and the percentage of
    // present (present or late) over present and absent; none when nobody counts either way.
    int marked = 0;
    int counted = 0;
    std::optional<double> attendance;
    // The payments by method, in the order cash, card, mobile, credit, other, only those not 0.
    std::vector<std::pair<PayMethod, std::int64_t>> byMethod;

    struct ClassRow {
        const ClassGroup* group = nullptr;
        int students = 0;            // active students of the class
        std::int64_t collected = 0;  // payments in the period of its students, active or not
        std::int64_t due = 0;        // the balances above 0 of those students
    };
    std::vector<ClassRow> byClass;  // classesSorted order
};
FeesReport feesReport(const DataSet& data, const LocalTime& from, const LocalTime& to, const LocalTime& now);

// The tracked, active items at or below their alert level, lowest stock first.
std::vector<const Product*> lowStockProducts(const DataSet& data);

// The reports screen's summary is loaded again when this key changes: a payment, sale or refund, another
// period, or a new day for a screen left open past midnight.
struct ReportReloadKey {
    std::size_t entries = 0;
    std::size_t sales = 0;
    ReportRange range = ReportRange::today;
    std::string day;  // today's day key
    bool operator==(const ReportReloadKey&) const = default;
};
ReportReloadKey reportReloadKey(const DataSet& data, ReportRange range, const LocalTime& now);

// Whether a finished load's summary is for the period chosen now; one that was overtaken by another choice
// (or by midnight) is dropped.
bool belongsToPeriod(const SalesSummary& summary, ReportRange chosen, const LocalTime& now);

// An export of the reports: its suggested file name and its bytes, made as they are written (the sales of a
// month are megabytes).
enum class ReportExportKind { summary, sales };
struct ReportFile {
    std::string name;
    ByteSource bytes;
    // Every byte at once.
    std::string text() const { return collectBytes(bytes); }
};
// Both take the period of the summary shown, never the period chosen or today's: the file name and the
// sales rows agree with the figures on the screen. The sales rows are picked now; the file refers to those
// sales in `data`, so it is written before the data is replaced.
ReportFile reportExport(const DataSet& data, const SalesSummary& summary, ReportExportKind kind);

}  // namespace tessaro
