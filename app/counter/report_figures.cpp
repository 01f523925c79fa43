/*
 * Turns the data set into the fees report, the list of items low in stock and the files the
 * reports export. The data is only read: the fees report first sums payments per student, then
 * adds those sums to class rows in a later walk over the students. Classes, products and sales are
 * handed out as pointers into the data set, which must outlive the results.
 */
#include "app/counter/report_figures.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>

#include "app/catalogue/stock.h"
#include "app/counter/report_csv.h"
#include "app/data/checked_money.h"
#include "app/school/attendance.h"

namespace tessaro {

FeesReport feesReport(const DataSet& data, const LocalTime& from, const LocalTime& to, const LocalTime& now) {
    FeesReport report;
    std::map<PayMethod, MoneySum> byMethod;
    std::map<std::string, MoneySum, std::less<>> byStudent;
    MoneySum collected;
    for (const AccountEntry& e : data.entries) {
        // The period is half-open: an entry timed exactly at `to` is left out.
        if (e.party != kPartyCustomer || e.time < from || !(e.time < to)) continue;
        collected += e.amount;
        ++report.payments;
        byMethod[e.method] += e.amount;
        byStudent[e.partyId] += e.amount;
    }
    report.collected = collected.value();
    // Walking the fixed list gives the rows its order; a method whose amounts cancel out, such as
    // 500 and -500, gets no row.
    for (PayMethod m : kPayMethods) {
        const auto found = byMethod.find(m);
        if (found != byMethod.end() && found->second.value() != 0)
            report.byMethod.emplace_back(m, found->second.value());
    }
    MoneySum charged;
    for (const FeeCharge& c : data.charges) {
        if (!(c.time < from) && c.time < to) charged += c.total();
    }
    report.charged = charged.value();
    // What is owed now, whatever the period. Credit does not offset another student's debt:
    // balances of 300 and -100 give 300 due and one student owing.
    MoneySum due;
    for (const auto& [id, s] : data.students) {
        if (s.balance >= 1) due += s.balance;
        if (s.balance > 0) ++report.owing;
    }
    report.dueNow = due.value();

    const std::string today = dayKey(now);
    int present = 0;
    int absent = 0;
    const std::vector<const ClassGroup*> classes = data.classesSorted();
    // One walk over the students, each added to its class's row: a walk per class was the report's whole cost
    // on a large school. A student of a class that is not listed counts nowhere, as before.
    struct ClassSums {
        const AttendanceDay* day = nullptr;
        MoneySum collected, due;
        int students = 0;
    };
    std::vector<ClassSums> sums(classes.size());
    std::unordered_map<std::string_view, std::size_t> classIndex;
    classIndex.reserve(classes.size());
    for (std::size_t i = 0; i < classes.size(); ++i) {
        classIndex.emplace(classes[i]->id, i);
        // Null when the class has no attendance day for today: its active students then raise
        // `counted` but not `marked`.
        sums[i].day = data.attendance.find(attendanceKey(classes[i]->id, today));
    }
    for (const auto& [id, s] : data.students) {
        const auto at = classIndex.find(s.classId);
        if (at == classIndex.end()) continue;
        ClassSums& row = sums[at->second];
        if (const auto paid = byStudent.find(id); paid != byStudent.end())
            row.collected += paid->second.value();
        if (s.balance > 0) row.due += s.balance;
        // An inactive student's payments and debt stay in the class row; only headcount and
        // attendance skip them.
        if (!s.active) continue;
        ++row.students;
        ++report.counted;
        if (row.day == nullptr) continue;
        const auto mark = row.day->marks.find(id);
        if (mark == row.day->marks.end()) continue;
        ++report.marked;
        // Late counts as present: 18 present, 2 late and 5 absent pass on 20 and 5. Other marks
        // raise only `marked`.
        if (mark->second == Mark::present || mark->second == Mark::late) ++present;
        if (mark->second == Mark::absent) ++absent;
    }
    for (std::size_t i = 0; i < classes.size(); ++i) {
        FeesReport::ClassRow row{classes[i]};
        row.students = sums[i].students;
        row.collected = sums[i].collected.value();
        row.due = sums[i].due.value();
        report.byClass.push_back(row);
    }
    report.attendance = attendancePercent({{Mark::present, present}, {Mark::absent, absent}});
    return report;
}

std::vector<const Product*> lowStockProducts(const DataSet& data) {
    std::vector<const Product*> low;
    for (const auto& [id, p] : data.products) {
        if (isLowStock(p, data.settings)) low.push_back(&p);
    }
    // Stable, so items with equal stock keep the order of the product walk.
    std::stable_sort(low.begin(), low.end(),
                     [](const Product* a, const Product* b) { return a->stock < b->stock; });
    return low;
}

// Holds the day rather than the time, so the key stays equal as the clock moves within a day.
ReportReloadKey reportReloadKey(const DataSet& data, ReportRange range, const LocalTime& now) {
    return {data.entries.size(), data.sales.size(), range, dayKey(now)};
}

bool belongsToPeriod(const SalesSummary& summary, ReportRange chosen, const LocalTime& now) {
    const auto [from, to] = periodRange(chosen, now);
    return summary.from == from && summary.to == to;
}

ReportFile reportExport(const DataSet& data, const SalesSummary& summary, ReportExportKind kind) {
    if (kind == ReportExportKind::summary) {
        return {reportFileName("report-", summary.from),
                [text = summaryCsv(summary, data.settings.currency)](const ByteSink& sink) { sink(text); }};
    }
    // Only the sales pointers and the currency are captured here; rows are made when the writer
    // runs, so those sales must still exist then. The summary above is already finished text.
    return {reportFileName("sales-", summary.from),
            [sales = salesInPeriod(data.sales, summary.from, summary.to), currency = data.settings.currency](
                const ByteSink& sink) { writeSalesCsv(sales, currency, sink); }};
}

}  // namespace tessaro
