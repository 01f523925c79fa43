/*
 * Checks the school-wide view of fees: who owes, the month's figures and the latest payments.
 * Balances, entries and charges are written directly and need not agree with each other, so each
 * figure shows which of them it is drawn from. A positive balance is money owed and a negative one
 * is money paid ahead.
 */
#include "app/students/fees_overview.h"

#include "app/students/student_list.h"
#include "tests/students/fees_fixture.h"

namespace tessaro {
namespace {

using test::namesOf;
using test::SchoolFixture;
using Names = std::vector<std::string>;

class FeesOverview : public SchoolFixture {
  protected:
    std::string a, b;
    void SetUp() override {
        a = addClass("Grade 1", 1).id;
        b = addClass("Grade 2", 2).id;
    }
    Student& owing(const std::string& name, std::int64_t balance, const std::string& classId,
                   const std::string& number = "", bool active = true) {
        Student& s = addStudent(name, classId, "", 0, active);
        s.balance = balance;
        s.number = number;
        return s;
    }
};

// Balance decides first, so ann leads with 9000 and Cent, owing 1, comes last. The four who owe
// 4000 go by name, and the two Carls by number, although S-000009 was added first. Balances of
// zero or below are left out.
TEST_F(FeesOverview, StudentsOwingLargestFirstThenByNameAndNumber) {
    owing("Zoe", 4000, a, "S-000001");
    owing("ann", 9000, b, "S-000002", false);  // left school, still owes
    owing("Carl", 4000, b, "S-000009");
    owing("Carl", 4000, a, "S-000003");
    owing("Bea", 4000, a, "S-000004");
    owing("Paid", 0, a);
    owing("Ahead", -100, a);
    owing("Cent", 1, a);
    const auto rows = studentsOwing(data);
    EXPECT_EQ(namesOf(rows), (Names{"ann", "Bea", "Carl", "Carl", "Zoe", "Cent"}));
    EXPECT_EQ(rows[2]->number, "S-000003");
    EXPECT_EQ(namesOf(studentsOwing(data, b)), (Names{"ann", "Carl"}));
}

TEST_F(FeesOverview, OwingRowsSearchNameNumberAndGuardianButNotPhone) {
    owing("Zoe Khan", 100, a, "S-000001").phone = "0300";
    owing("Ben", 200, a, "S-000002").guardian = "Mona KHAN";
    owing("Lia", 300, b, "S-000003");
    struct Case {
        const char* classId;
        const char* search;
        Names names;
    };
    // The search is trimmed and ignores case. Results keep the largest balance first: Lia 300, Ben
    // 200, Zoe Khan 100.
    const Case cases[] = {
        {"", "", {"Lia", "Ben", "Zoe Khan"}},
        {"", " khan ", {"Ben", "Zoe Khan"}},
        {"", "s-000003", {"Lia"}},
        {"", "0300", {}},
        {"a", "", {"Ben", "Zoe Khan"}},
        {"a", "lia", {}},
    };
    for (const Case& c : cases) {
        // The table writes "a" for the first class, whose id is known only after SetUp; an empty
        // id means no class filter.
        const std::string classId = std::string(c.classId) == "a" ? a : "";
        EXPECT_EQ(namesOf(owingRows(data, classId, c.search)), c.names) << c.search;
    }
}

TEST_F(FeesOverview, FiguresOfTheMonth) {
    Student& zoe = owing("Zoe", 4000, a);
    owing("Ben", 9000, b, "", false);
    Student& ann = owing("Ann", 0, a);
    owing("Cal", -50, b);
    addEntry("customer", zoe.id, 1500, LocalTime{2025, 3, 1, 8, 0});
    addEntry("customer", zoe.id, 700, LocalTime{2025, 2, 28, 23, 59});  // last month
    addEntry("supplier", "s1", 9999, LocalTime{2025, 3, 2, 8, 0});      // not a student
    const LocalTime made{2025, 3, 3, 10, 0};
    data.charges.emplace_back(zoe.id, "2025-03", std::vector<FeeLine>{{"Tuition", 3000}}, made, "");
    data.charges.emplace_back(ann.id, "2025-04", std::vector<FeeLine>{{"Tuition", 2000}}, made,
                              "");  // next month
    data.charges.emplace_back(ann.id, "2025-03", std::vector<FeeLine>{{"Trip", 500}},
                              LocalTime{2025, 2, 20, 9, 0}, "");  // made last month
    const FeesFigures f = feesFigures(data, clock);
    // 4000 + 9000, including Ben who has left; Cal's -50 is not set against it.
    EXPECT_EQ(f.due, 13000);
    EXPECT_EQ(f.owing, 2);
    EXPECT_EQ(f.collectedThisMonth, 1500);
    // Counted by when a charge was made, not by its month: 3000 + 2000 made on 3 March, one of
    // them for April. The 500 for March was made in February and stays out.
    EXPECT_EQ(f.chargedThisMonth, 5000);
    // This one goes by the charge's month instead, so Ann's March trip made in February counts her
    // as charged.
    EXPECT_EQ(f.notChargedYet, 1);  // Cal; Ben has left
}

TEST_F(FeesOverview, LatestPaymentsAreTheNewestEightStudentPayments) {
    for (int i = 1; i <= 11; ++i) addEntry("customer", "s", i, LocalTime{2025, 3, i, 9, 0});
    // Newer than the student payments, so it would come first with 99 if suppliers were not
    // filtered out. The eight left are 11 down to 4.
    addEntry("supplier", "p", 99, LocalTime{2025, 3, 12, 9, 0});
    const auto rows = latestPayments(data);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.front()->amount, 11);
    EXPECT_EQ(rows.back()->amount, 4);
}

}  // namespace
}  // namespace tessaro
