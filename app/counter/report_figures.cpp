#include "app/counter/report_figures.h"

#include <algorithm>
#include <map>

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
        if (e.party != kPartyCustomer || e.time < from || !(e.time < to)) continue;
        collected += e.amount;
        ++report.payments;
        byMethod[e.method] += e.amount;
        byStudent[e.partyId] += e.amount;
    }
    report.collected = collected.value();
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
    for (const ClassGroup* group : classes) {
        const AttendanceDay* day = data.attendance.find(attendanceKey(group->id, today));
        FeesReport::ClassRow row{group};
        MoneySum classCollected, classDue;
        for (const auto& [id, s] : data.students) {
            if (s.classId != group->id) continue;
            if (const auto paid = byStudent.find(id); paid != byStudent.end())
                classCollected += paid->second.value();
            if (s.balance > 0) classDue += s.balance;
            if (!s.active) continue;
            ++row.students;
            ++report.counted;
            if (day == nullptr) continue;
            const auto mark = day->marks.find(id);
            if (mark == day->marks.end()) continue;
            ++report.marked;
            if (mark->second == Mark::present || mark->second == Mark::late) ++present;
            if (mark->second == Mark::absent) ++absent;
        }
        row.collected = classCollected.value();
        row.due = classDue.value();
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
    std::stable_sort(low.begin(), low.end(),
                     [](const Product* a, const Product* b) { return a->stock < b->stock; });
    return low;
}

ReportReloadKey reportReloadKey(const DataSet& data, ReportRange range, const LocalTime& now) {
    return {data.entries.size(), data.sales.size(), range, dayKey(now)};
}

bool belongsToPeriod(const SalesSummary& summary, ReportRange chosen, const LocalTime& now) {
    const auto [from, to] = periodRange(chosen, now);
    return summary.from == from && summary.to == to;
}

ReportFile reportExport(const DataSet& data, const SalesSummary& summary, ReportExportKind kind) {
    if (kind == ReportExportKind::summary) {
        return {reportFileName("report-", summary.from), summaryCsv(summary, data.settings.currency)};
    }
    return {reportFileName("sales-", summary.from),
            salesCsv(salesInPeriod(data.sales, summary.from, summary.to), data.settings.currency)};
}

}  // namespace tessaro
