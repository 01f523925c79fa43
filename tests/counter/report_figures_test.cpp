/*
 * Checks what the reports screen shows and when it must load again, on a small data set and a
 * fixed clock. A reload key is compared before and after a change of period, day, sales or account
 * entries, and a summary is asked whether it still belongs to the chosen period. The export takes
 * its dates from that summary and not from the clock. The fees report and the low-stock list are
 * then checked against records chosen to fall on either side of each rule.
 */
#include "app/counter/report_figures.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// A fixed clock in the afternoon: today runs from 10 March to 11 March, and the week from 4 March
// to 11 March, both without their end.
constexpr LocalTime kNow{2025, 3, 10, 16, 0};

// The number carries the day of the sale, so a search of the exported text for "S-2025-03-04"
// shows whether that sale was written.
Sale saleAt(const LocalTime& time, std::int64_t total) {
    SaleLine line;
    line.productId = "p1";
    line.name = "Pen";
    line.qty = 1;
    line.unitPrice = total;
    line.gross = total;
    line.total = total;
    return Sale("S-" + isoDate(time), SaleKind::sale, time, {line}, {Payment{PayMethod::cash, total}},
                std::nullopt, "", "", "", TaxMode::exclusive);
}

// The id is made from the amount, so entries in one test need different amounts to keep their ids
// apart. A negative amount stands for money given back.
AccountEntry payment(const std::string& studentId, std::int64_t amount, PayMethod method,
                     const LocalTime& time, std::string_view party = kPartyCustomer) {
    return AccountEntry{
        "e" + std::to_string(amount), std::string(party), studentId, "", amount, method, time, ""};
}

TEST(ReportReloadTest, ReloadsForAnotherPeriodDaySaleOrPaymentAndKeepsOnlyTheChosenPeriod) {
    DataSet data;
    // The key of empty data is the baseline that the changes of period, day and sales are compared
    // with.
    const ReportReloadKey shown = reportReloadKey(data, ReportRange::today, kNow);
    EXPECT_EQ(reportReloadKey(data, ReportRange::today, kNow.addDays(0)), shown);
    EXPECT_NE(reportReloadKey(data, ReportRange::week, kNow), shown);
    EXPECT_NE(reportReloadKey(data, ReportRange::today, LocalTime{2025, 3, 11, 0, 0, 1}), shown)
        << "a screen left open past midnight moves to the new day";
    data.sales.push_back(saleAt(kNow, 100));
    EXPECT_NE(reportReloadKey(data, ReportRange::today, kNow), shown);
    // A new baseline with the sale already in it, so that the next difference can come only from
    // the account entry.
    const ReportReloadKey withSale = reportReloadKey(data, ReportRange::today, kNow);
    data.entries.push_back(payment("s1", 100, PayMethod::cash, kNow));
    EXPECT_NE(reportReloadKey(data, ReportRange::today, kNow), withSale);

    const auto [from, to] = periodRange(ReportRange::today, kNow);
    const SalesSummary today = summarizeSales(data.sales, from, to);
    // A summary fits only while both the chosen range and the day still give its bounds. Five
    // minutes past midnight, "today" has moved on and the same summary no longer belongs.
    EXPECT_TRUE(belongsToPeriod(today, ReportRange::today, kNow));
    EXPECT_FALSE(belongsToPeriod(today, ReportRange::week, kNow)) << "another chip was chosen meanwhile";
    EXPECT_FALSE(belongsToPeriod(today, ReportRange::today, LocalTime{2025, 3, 11, 0, 5}));
}

TEST(ReportExportTest, UsesThePeriodOfTheSummaryShownForTheNameAndTheRows) {
    DataSet data;
    // The first and last sales lie just outside the week on either side, and the middle two at its
    // first instant and its last second.
    for (const LocalTime& t : {LocalTime{2025, 3, 3, 23, 59, 59}, LocalTime{2025, 3, 4, 0, 0},
                               LocalTime{2025, 3, 10, 23, 59, 59}, LocalTime{2025, 3, 11, 8, 0}}) {
        data.sales.push_back(saleAt(t, 100));
    }
    const auto [from, to] = periodRange(ReportRange::week, kNow);
    const SalesSummary shown = summarizeSales(data.sales, from, to);
    // The export runs a day later than the summary was made: it still writes the summary's week.
    const ReportFile sales = reportExport(data, shown, ReportExportKind::sales);
    // The name uses the first day of the summary's period.
    EXPECT_EQ(sales.name, "sales-2025-03-04.csv");
    // The date could show up in the number or in the date column, so its absence from the whole
    // text rules out both.
    EXPECT_EQ(sales.text().find("2025-03-03"), std::string::npos);
    EXPECT_EQ(sales.text().find("2025-03-11"), std::string::npos);
    EXPECT_NE(sales.text().find("S-2025-03-04"), std::string::npos);
    EXPECT_NE(sales.text().find("S-2025-03-10"), std::string::npos);
    const ReportFile report = reportExport(data, shown, ReportExportKind::summary);
    EXPECT_EQ(report.name, "report-2025-03-04.csv");
    EXPECT_NE(report.text().find("To,2025-03-10\n"), std::string::npos);
    // Only the sales of 4 and 10 March are counted, and the exclusive end of 11 March is written
    // as the 10th.
    EXPECT_NE(report.text().find("Sales,2\n"), std::string::npos);
}

TEST(FeesReportTest, SumsThePeriodsPaymentsChargesDuesAndTodaysAttendance) {
    DataSet data;
    ClassGroup five("Grade 5", 1);
    five.id = "c5";
    ClassGroup six("Grade 6", 2);
    six.id = "c6";
    data.classes.put("c5", five);
    data.classes.put("c6", six);
    // Each student is there for a rule: cal is in credit, dan has left but still owes, eve owes
    // the smallest amount, and fay owes without being in a class.
    const struct {
        const char* id;
        const char* classId;
        std::int64_t balance;
        bool active;
    } students[] = {{"ann", "c5", 500, true},  {"ben", "c5", 0, true}, {"cal", "c5", -200, true},
                    {"dan", "c5", 300, false}, {"eve", "c6", 1, true}, {"fay", "", 700, true}};
    for (const auto& s : students) {
        Student st(s.id);
        // The id is set to the key the student is stored under, since payments, charges and marks
        // refer to students by that text.
        st.id = s.id;
        st.classId = s.classId;
        st.balance = s.balance;
        st.active = s.active;
        data.students.put(s.id, st);
    }
    // Two entries must stay out of the sums: the supplier's 9000, which is not a customer's
    // payment, and the 7000 paid one second before the day began.
    data.entries = {payment("ann", 1000, PayMethod::cash, {2025, 3, 10, 8}),
                    payment("dan", 400, PayMethod::card, {2025, 3, 10, 9}),
                    payment("eve", 50, PayMethod::cash, {2025, 3, 10, 10}),
                    payment("sup", 9000, PayMethod::cash, {2025, 3, 10, 11}, kPartySupplier),
                    payment("ann", 7000, PayMethod::cash, {2025, 3, 9, 23, 59, 59}),
                    payment("ben", 300, PayMethod::mobile, {2025, 3, 10, 12}),
                    payment("ben", -300, PayMethod::mobile, {2025, 3, 10, 13})};
    data.charges.emplace_back("ann", "", std::vector<FeeLine>{{"Lab", 1500}}, LocalTime{2025, 3, 10, 7}, "");
    // Midnight of the 11th is the exclusive end of the period, so this 800 is not charged in it.
    data.charges.emplace_back("ben", "", std::vector<FeeLine>{{"Bus", 800}}, LocalTime{2025, 3, 11, 0}, "");
    data.attendance.put(
        attendanceKey("c5", "2025-03-10"),
        AttendanceDay(
            "c5", "2025-03-10",
            {{"ann", Mark::present}, {"ben", Mark::late}, {"cal", Mark::absent}, {"dan", Mark::present}}));
    data.attendance.put(attendanceKey("c6", "2025-03-09"),
                        AttendanceDay("c6", "2025-03-09", {{"eve", Mark::absent}}));

    const auto [from, to] = periodRange(ReportRange::today, kNow);
    const FeesReport r = feesReport(data, from, to, kNow);
    // 1000 + 400 + 50 + 300 - 300. The entry that takes back ben's 300 lowers the sum but still
    // counts as a payment, which makes five.
    EXPECT_EQ(r.collected, 1450);
    EXPECT_EQ(r.payments, 5);
    EXPECT_EQ(r.charged, 1500);
    // Cal's credit of 200 is not set against what others owe, and dan's 300 is still due although
    // he has left.
    EXPECT_EQ(r.dueNow, 500 + 300 + 1 + 700);
    EXPECT_EQ(r.owing, 4);
    EXPECT_EQ(
        (std::vector<std::pair<PayMethod, std::int64_t>>(r.byMethod)),
        (std::vector<std::pair<PayMethod, std::int64_t>>{{PayMethod::cash, 1050}, {PayMethod::card, 400}}))
        << "a method whose payments cancel out is not listed";
    // Active students of the classes: ann, ben, cal (Grade 5) and eve (Grade 6); dan has left.
    EXPECT_EQ(r.counted, 4);
    // Dan's mark is passed over because he is inactive, and eve's was made the day before, which
    // leaves ann, ben and cal.
    EXPECT_EQ(r.marked, 3);
    ASSERT_TRUE(r.attendance.has_value());
    // Late counts as attended: ann and ben out of three marked is 66.67 per cent. Eve, who has no
    // mark today, is not in the divisor.
    EXPECT_NEAR(*r.attendance, 200.0 / 3, 1e-9);
    ASSERT_EQ(r.byClass.size(), 2u);
    EXPECT_EQ(r.byClass[0].group->id, "c5");
    EXPECT_EQ(r.byClass[0].students, 3);
    EXPECT_EQ(r.byClass[0].collected, 1000 + 400 + 0) << "a student who left still counts in the sums";
    // Ann's 500 and dan's 300; the credit of cal does not reduce the class's sum either.
    EXPECT_EQ(r.byClass[0].due, 800);
    EXPECT_EQ(r.byClass[1].collected, 50);

    // The period is the same but the clock is two days on. Attendance follows the day of the
    // clock, and with no marks it has no value, which is not the same as 0 per cent.
    const FeesReport none = feesReport(data, from, to, LocalTime{2025, 3, 12, 9});
    EXPECT_EQ(none.marked, 0);
    EXPECT_FALSE(none.attendance.has_value());
}

TEST(LowStockTest, ListsTrackedActiveItemsAtOrBelowTheirLevelLowestFirst) {
    DataSet data;
    data.settings.lowStockDefault = 5;
    const struct {
        const char* name;
        double stock;
        bool track, active;
        // An empty level falls back to the default of 5 set above; f has its own level of 10 and
        // is low at 9.
        std::optional<double> level;
    } items[] = {{"a", 5, true, true, {}},  {"b", 6, true, true, {}},  {"c", -1, true, true, {}},
                 {"d", 0, false, true, {}}, {"e", 1, true, false, {}}, {"f", 9, true, true, 10.0}};
    for (const auto& i : items) {
        Product p(i.name, 100);
        p.stock = i.stock;
        p.trackStock = i.track;
        p.active = i.active;
        p.lowStockAt = i.level;
        data.products.put(p.id, p);
    }
    std::vector<std::string> names;
    for (const Product* p : lowStockProducts(data)) names.push_back(p->name);
    // The order goes by the stock itself: -1, 5, 9. By distance from the level, f (one below)
    // would come before a (exactly at it).
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "f"}));
}

}  // namespace
}  // namespace tessaro
