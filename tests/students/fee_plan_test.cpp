/*
 * Checks how a month's tuition is planned and charged, and how the form for extra fees becomes fee
 * lines. Money is in whole minor units, so 2550 stands for 25.50. planMonth works out charges
 * without storing them; chargeMonth and chargePlannedMonth store them and raise the balances, and
 * the month tests compare the two. A plan leaves out students who already have a charge for that
 * month, so the order of runs within a test matters. The form tests set addFeesLines, which throws
 * on bad input, beside addFeesTotal, which does not.
 */
#include "app/students/fee_plan.h"

#include <stdexcept>

#include "app/data/user_error.h"
#include "app/students/fee_money.h"
#include "app/students/student_operations.h"
#include "tests/students/fees_fixture.h"

namespace tessaro {
namespace {

using test::namesOf;
using test::SchoolFixture;

TEST(TuitionAfterDiscount, RoundsHalfAwayFromZeroInWholeMinorUnits) {
    struct Case {
        std::int64_t fee;
        int discount;
        std::int64_t expected;
    };
    // Multiplying INT64_MAX by 50 before dividing by 100 would overflow 64 bits, yet the result,
    // 4611686018427387903.5 rounded up, fits. The sign matters for halves: 502.5 becomes 503 and
    // -502.5 becomes -503, so adding a half and truncating would not do for both. A discount of -5
    // acts as 0 and one of 150 as 100.
    const Case cases[] = {
        {2550, 10, 2295},   // 25.50 less 10%
        {1005, 50, 503},    // 502.5 rounds up
        {1, 50, 1},         // 0.5 rounds up
        {3, 50, 2},         // 1.5 rounds up
        {1, 49, 1},         // 0.51
        {1, 51, 0},         // 0.49
        {-1005, 50, -503},  // away from zero below zero too
        {1000, 100, 0},
        {1000, 0, 1000},
        {1000, -5, 1000},  // limited to 0..100
        {1000, 150, 0},
        {INT64_MAX, 0, INT64_MAX},
        {INT64_MAX, 50, 4611686018427387904},  // no overflow on the way
        {INT64_MIN, 0, INT64_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tuitionAfterDiscount(c.fee, c.discount), c.expected) << c.fee << " " << c.discount;
}

TEST(MonthKeys, OnlyYearAndMonthOneToTwelve) {
    for (const char* good : {"2025-03", "2025-12", "0001-01"}) EXPECT_TRUE(isMonthKey(good)) << good;
    // The first digit of the eighth key is a full-width 2, so a check that accepts digits of other
    // scripts, or counts characters loosely, fails here. The last key has the right length and
    // separator but no digits.
    for (const char* bad :
         {"", "2025-3", "2025-13", "2025-00", "25-03", "2025-03-01", "2025/03", "２025-03", "abcd-ef"}) {
        EXPECT_FALSE(isMonthKey(bad)) << bad;
    }
}

TEST(MonthChoices, TwoBackLastThisAndNextAcrossYearEnds) {
    struct Case {
        LocalTime now;
        std::array<std::string, 4> expected;
    };
    // 31 March catches stepping back a month with the day kept, which would land on a 31 February
    // that does not exist. The year has to carry both ways: January 2025 reaches back to 2024-11
    // and December 2024 reaches on to 2025-01.
    const Case cases[] = {
        {LocalTime::date(2025, 3, 31), {"2025-01", "2025-02", "2025-03", "2025-04"}},
        {LocalTime::date(2025, 1, 15), {"2024-11", "2024-12", "2025-01", "2025-02"}},
        {LocalTime::date(2024, 12, 1), {"2024-10", "2024-11", "2024-12", "2025-01"}},
        {LocalTime::date(2025, 2, 28), {"2024-12", "2025-01", "2025-02", "2025-03"}},
    };
    for (const Case& c : cases) EXPECT_EQ(monthChoices(c.now), c.expected) << c.now.toText();
}

class MonthPlanTest : public SchoolFixture {
  protected:
    // Zed is added before Amy but has the later roll, so roll order differs from insertion order.
    // Tuition comes to 2550 for Amy, 2295 for Zed and 503 for Half. Gone is inactive, and Free's
    // full discount leaves nothing to charge.
    void SetUp() override {
        grade = &addClass("Grade 1", 1, 2550);
        half = &addClass("Grade 2", 2, 1005);
        addStudent("Zed", grade->id, "2", 10);
        addStudent("Amy", grade->id, "1");
        addStudent("Gone", grade->id, "3", 0, true).active = false;
        addStudent("Free", half->id, "1", 100);
        addStudent("Half", half->id, "2", 50);
    }

    struct Row {
        std::string name;
        std::vector<FeeLine> lines;
        bool operator==(const Row&) const = default;
    };
    // Copies out names and lines, because a planned charge holds a pointer to its student, which
    // says nothing readable in a failed comparison.
    static std::vector<Row> rowsOf(const MonthPlan& plan) {
        std::vector<Row> rows;
        for (const auto& c : plan.charges) rows.push_back({c.student->name, c.lines});
        return rows;
    }

    // These point at the stored classes, and grade is kept while the second class is added, so
    // stored records must stay in place.
    const ClassGroup* grade = nullptr;
    const ClassGroup* half = nullptr;
};

TEST_F(MonthPlanTest, TuitionLessDiscountPlusExtrasForActiveStudentsInRollOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> classes;
        std::vector<FeeLine> extras;
        bool tuition;
        std::vector<Row> expected;
        std::int64_t sum;
    };
    const FeeLine exam{"Exam fee", 500};
    // A student left without lines gets no charge: Free is absent on tuition alone but appears
    // once the exam fee is added. Extras of zero or less are dropped, so Half pays 503 + 500 =
    // 1003. An unknown class is passed over, and a class given twice is charged once.
    const Case cases[] = {
        {"tuition only",
         {"G1", "G2"},
         {},
         true,
         {{"Amy", {{"Tuition fee", 2550}}},
          {"Zed", {{"Tuition fee", 2295}}},
          {"Half", {{"Tuition fee", 503}}}},
         2550 + 2295 + 503},
        {"classes in the order chosen",
         {"G2", "G1"},
         {},
         true,
         {{"Half", {{"Tuition fee", 503}}},
          {"Amy", {{"Tuition fee", 2550}}},
          {"Zed", {{"Tuition fee", 2295}}}},
         503 + 2550 + 2295},
        {"full discount with an extra",
         {"G2"},
         {exam, {"Free item", 0}, {"Odd", -5}},
         true,
         {{"Free", {exam}}, {"Half", {{"Tuition fee", 503}, exam}}},
         500 + 1003},
        {"no tuition, no extras", {"G1", "G2"}, {}, false, {}, 0},
        {"unknown and repeated classes",
         {"nope", "G2", "G2"},
         {},
         true,
         {{"Half", {{"Tuition fee", 503}}}},
         503},
        {"no class chosen", {}, {exam}, true, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ids;
        // G1 and G2 stand for the ids made in SetUp. Other names go through unchanged, which is
        // how "nope" becomes an unknown id.
        for (const auto& name : c.classes)
            ids.push_back(name == "G1" ? grade->id : name == "G2" ? half->id : name);
        const MonthPlan plan = planMonth(data, "2025-03", ids, c.extras, c.tuition, "Tuition fee");
        EXPECT_EQ(rowsOf(plan), c.expected) << c.what;
        EXPECT_EQ(plan.sum, c.sum) << c.what;
        EXPECT_FALSE(plan.tooLarge);
    }
}

TEST_F(MonthPlanTest, PreviewAndRunAgreeAndAMonthIsChargedOnce) {
    const std::vector<std::string> both{grade->id, half->id};
    const MonthPlan preview = planMonth(data, "2025-03", both, {}, true, "Tuition fee");
    // 2550 + 2295 + 503 = 5348 minor units. U+2066 and U+2069 isolate the amount as left-to-right
    // text, so it keeps its order inside a right-to-left sentence.
    EXPECT_EQ(monthPlanSentence(preview, "2025-03", data.settings.currency),
              "3 students will be charged \u2066$53.48\u2069 in total for March 2025.");

    const auto made = chargeMonth(service, "2025-03", both, {}, true, "Tuition fee");
    // ASSERT ends the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(made.size(), preview.charges.size());
    std::int64_t charged = 0;
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->studentId, preview.charges[i].student->id);
        EXPECT_EQ(made[i]->items, preview.charges[i].lines);
        EXPECT_EQ(made[i]->month, "2025-03");
        EXPECT_EQ(made[i]->time, clock);
        EXPECT_EQ(data.students.find(made[i]->studentId)->balance, made[i]->total());
        charged += made[i]->total();
    }
    EXPECT_EQ(charged, preview.sum);

    // Planning again finds the stored March charges and skips those three students. Free has no
    // charge but nothing to pay either, so the plan is empty.
    const MonthPlan after = planMonth(data, "2025-03", both, {}, true, "Tuition fee");
    EXPECT_TRUE(after.charges.empty());
    EXPECT_EQ(monthPlanSentence(after, "2025-03", data.settings.currency),
              "Everyone in these classes already has fees for March 2025.");
    EXPECT_TRUE(chargeMonth(service, "2025-03", both, {}, true, "Tuition fee").empty());
    EXPECT_EQ(data.charges.size(), 3u);

    // A new admission is charged on the next run; next month is its own month.
    addStudent("New", grade->id, "9");
    EXPECT_EQ(chargeMonth(service, "2025-03", both, {}, true, "Tuition fee").size(), 1u);
    // Amy, Zed, Half and New; Free still has nothing to pay.
    EXPECT_EQ(chargeMonth(service, "2025-04", both, {}, true, "Tuition fee").size(), 4u);
}

// A run planned over the copy (as on the run's own thread) charges what a run over the data charges; a plan
// naming a student who has gone is refused before anyone is charged.
TEST_F(MonthPlanTest, APlanMadeOverTheCopyChargesTheData) {
    const std::vector<std::string> both{grade->id, half->id};
    // The February charges give the March copy something to leave out: it keeps the students but
    // none of these charges.
    chargeMonth(service, "2025-02", both, {}, true, "Tuition fee");
    const DataSet copy = monthPlanCopy(data, "2025-03");
    EXPECT_TRUE(copy.charges.empty());
    EXPECT_EQ(copy.students.size(), data.students.size());
    const MonthPlan plan = planMonth(copy, "2025-03", both, {}, true, "Tuition fee");
    // The plan's student pointers lead into the copy, so the charges must reach the students in
    // data by id.
    const auto made = chargePlannedMonth(service, "2025-03", plan);
    ASSERT_EQ(made.size(), 3u);
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->studentId, plan.charges[i].student->id);
        // February and March cost each student the same, hence twice one total.
        EXPECT_EQ(data.students.find(made[i]->studentId)->balance, 2 * made[i]->total());
    }
    EXPECT_EQ(monthPlanCopy(data, "2025-03").charges.size(), 3u);

    const DataSet april = monthPlanCopy(data, "2025-04");
    const MonthPlan stale = planMonth(april, "2025-04", both, {}, true, "Tuition fee");
    // The student removed is the last in the plan, so a check made one by one while charging would
    // already have charged two others. The id is read from the april copy, which the erase does
    // not touch.
    data.students.erase(stale.charges.back().student->id);
    EXPECT_THROW(chargePlannedMonth(service, "2025-04", stale), std::logic_error);
    // Three for February and three for March; April added none.
    EXPECT_EQ(data.charges.size(), 6u);
}

TEST_F(MonthPlanTest, RemovedMonthlyChargeCanBeChargedAgain) {
    const auto made = chargeMonth(service, "2025-03", {grade->id}, {}, true, "Tuition fee");
    // The id is copied before the removal, because made refers to the stored charges. The front
    // one is Amy's, so the next run finds her alone without a March charge, hence 1.
    const std::string id = made.front()->id;
    EXPECT_TRUE(removeCharge(service, id));
    EXPECT_EQ(chargeMonth(service, "2025-03", {grade->id}, {}, true, "Tuition fee").size(), 1u);
}

TEST_F(MonthPlanTest, RunRefusesABadMonthOrMoneyThatDoesNotFitWithoutChargingAnyone) {
    for (const char* month : {"", "March", "2025-13", "2025-3"}) {
        try {
            chargeMonth(service, month, {grade->id}, {}, true, "Tuition fee");
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining months are still tried.
            ADD_FAILURE() << month;
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), "Choose the month.");
        }
    }
    // Amy would fit, Zed's balance would overflow: nobody is charged.
    data.students.find(planMonth(data, "2025-03", {grade->id}, {}, true, "T").charges[1].student->id)
        ->balance = INT64_MAX - 1;
    try {
        chargeMonth(service, "2025-03", {grade->id}, {}, true, "Tuition fee");
        ADD_FAILURE();
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), "This amount is too large.");
    }
    EXPECT_TRUE(data.charges.empty());

    // The two extras add up to INT64_MAX + 1 for a single student, with tuition off. planMonth
    // reports this through a flag, while chargeMonth throws.
    const MonthPlan huge = planMonth(data, "2025-03", {half->id}, {{"A", INT64_MAX}, {"B", 1}}, false, "T");
    EXPECT_TRUE(huge.tooLarge);
    EXPECT_THROW(chargeMonth(service, "2025-03", {half->id}, {{"A", INT64_MAX}, {"B", 1}}, false, "T"),
                 UserError);
    EXPECT_TRUE(data.charges.empty());
}

class AddFeesForm : public SchoolFixture {
  protected:
    void SetUp() override {
        // Each reason for leaving a product out of the fee items has its own example: Book is not
        // a service and Old fee is inactive. The lab fee is stored before Bus, so the name order
        // expected later cannot come from insertion.
        Product lab("lab fee", 300);
        lab.isService = true;
        Product book("Book", 900);  // a shop item, not a fee item
        Product bus("Bus", 1200);
        bus.isService = true;
        Product old("Old fee", 100);
        old.isService = true;
        old.active = false;
        for (Product* p : {&lab, &book, &bus, &old}) {
            ids.push_back(p->id);
            data.products.put(p->id, *p);
        }
    }
    std::vector<std::string> ids;  // lab, book, bus, old
};

TEST_F(AddFeesForm, FeeItemsAreActiveServicesByName) {
    EXPECT_EQ(namesOf(feeItems(data)), (std::vector<std::string>{"Bus", "lab fee"}));
}

TEST_F(AddFeesForm, LinesFromChosenItemsAndTheOtherFee) {
    struct Case {
        const char* what;
        std::set<std::string> chosen;
        const char* name;
        const char* amount;
        std::vector<FeeLine> expected;
    };
    // The chosen ids are in a set, so Bus before lab fee comes from the item list and not from the
    // choice. The typed name is trimmed, and 12.50 is read as 1250 minor units.
    const Case cases[] = {
        {"items in list order", {ids[0], ids[2]}, "", "", {{"Bus", 1200}, {"lab fee", 300}}},
        {"other fee", {}, " Science trip ", "12.50", {{"Science trip", 1250}}},
        {"zero amount ignored", {}, "Trip", "0", {}},
        {"nothing chosen", {}, "", "", {}},
        {"blank amount beside items", {ids[0]}, "", "  ", {{"lab fee", 300}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addFeesLines(data, c.chosen, c.name, c.amount), c.expected) << c.what;
}

TEST_F(AddFeesForm, RefusesAnAmountWithoutNameAndANamedFeeWithoutAmountBesideItems) {
    struct Case {
        std::set<std::string> chosen;
        const char* name;
        const char* amount;
        const char* message;
    };
    // An unreadable or negative amount is reported before a missing name: "abc" without a name
    // asks for the amount to be checked, while a readable 5 with a blank name asks for the name.
    const Case cases[] = {
        {{}, "  ", "5", "Enter the fee name."},
        {{ids[0]}, "", "0.01", "Enter the fee name."},
        {{ids[0]}, "Trip", "", "Enter an amount."},
        // A typed amount that cannot be charged is refused, naming its line, never dropped or charged less.
        {{ids[0]}, "Trip", "abc", "Check the amount of Trip: it must be a number above zero."},
        {{ids[0]}, "Trip", "NaN", "Check the amount of Trip: it must be a number above zero."},
        {{ids[0]}, "Trip", "1e13", "Check the amount of Trip: it must be a number above zero."},
        {{ids[0]}, "Trip", "-5", "Check the amount of Trip: it must be a number above zero."},
        {{}, "Trip", "abc", "Check the amount of Trip: it must be a number above zero."},
        {{ids[0]}, "", "abc", "Check the amount: it must be a number above zero."},
        {{}, "", "-0.50", "Check the amount: it must be a number above zero."},
    };
    for (const Case& c : cases) {
        try {
            addFeesLines(data, c.chosen, c.name, c.amount);
            ADD_FAILURE() << c.message << " " << c.amount;
        } catch (const UserError& e) {
            EXPECT_EQ(e.toString(), c.message) << c.amount;
        }
    }
}

TEST_F(AddFeesForm, TotalCountsTheTypedAmountWhenReadable) {
    // 300 + 1200 + 200 = 1700. Text that addFeesLines would refuse, such as "x" or "-5", adds
    // nothing here, so the total falls back to the chosen items.
    EXPECT_EQ(addFeesTotal(data, {ids[0], ids[2]}, "2"), 1700);
    EXPECT_EQ(addFeesTotal(data, {ids[0]}, "x"), 300);
    EXPECT_EQ(addFeesTotal(data, {ids[0]}, "-5"), 300);
}

}  // namespace
}  // namespace tessaro
