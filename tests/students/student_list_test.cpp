/*
 * Checks which students the list, the picker and the owing overview show and in what order, and
 * the texts built from a student's balance. The list tests share one small school made in SetUp
 * and compare names in sequence, so a wrong filter and a wrong sort both show up. visibleStudents
 * takes a class id, a left-school flag and a search text, where an empty id or text narrows
 * nothing. The reminder tests also depend on the loaded language, which outlives a test and is
 * therefore put back to English after each one.
 */
#include "app/students/student_list.h"

#include "app/shell/translate.h"
#include "tests/students/fees_fixture.h"

namespace tessaro {
namespace {

using test::namesOf;
using test::SchoolFixture;
using Names = std::vector<std::string>;

class StudentsList : public SchoolFixture {
  protected:
    // Students go in out of their expected order, so insertion order cannot pass for sorting.
    // Orphan names a class that does not exist, and Lia is no longer active.
    void SetUp() override {
        const ClassGroup& five = addClass("Grade 5", 5);
        const ClassGroup& two = addClass("Grade 2", 2);
        fiveId = five.id;
        twoId = two.id;
        Student& zoe = addStudent("Zoe", fiveId, "1");
        zoe.number = "S-000001";
        Student& ann = addStudent("Ann Khan", twoId, "2");
        ann.number = "S-000002";
        // The dash and the space matter: the search for "555 1" has to match across the space.
        ann.phone = "0300-555 12";
        ann.guardian = "Mona Khan";
        addStudent("Orphan", "gone", "1");
        addStudent("Ben", twoId, "1");
        Student& left = addStudent("Lia", twoId, "3", 0, false);
        left.number = "S-000010";
    }
    std::string fiveId, twoId;
};

TEST_F(StudentsList, OrdersByClassOrderThenRollWithUnknownClassesLast) {
    // Class order 2 comes before 5, and within Grade 2 Ben's roll 1 comes before Ann's 2. Lia is
    // missing because the default filter shows active students.
    EXPECT_EQ(namesOf(visibleStudents(data, {})), (Names{"Ben", "Ann Khan", "Zoe", "Orphan"}));
    EXPECT_EQ(namesOf(visibleStudents(data, {twoId, false, ""})), (Names{"Ben", "Ann Khan"}));
}

TEST_F(StudentsList, LeftSchoolShowsOnlyLeftStudentsWhileCountsStayActive) {
    EXPECT_EQ(namesOf(visibleStudents(data, {"", true, ""})), (Names{"Lia"}));
    // Ben, Ann, Zoe and Orphan: an unknown class does not keep a student out of the count.
    EXPECT_EQ(activeStudentCount(data), 4u);
    EXPECT_EQ(data.studentsOfClass(twoId).size(), 2u);
}

TEST_F(StudentsList, SearchLooksInNamePhoneNumberAndGuardian) {
    struct Case {
        const char* search;
        Names expected;
    };
    // A blank search counts as none, and upper or lower case makes no difference. "khan" matches
    // Ann by name and by guardian, yet she is listed once. Matches keep the list's usual order.
    const Case cases[] = {
        {"  ", {"Ben", "Ann Khan", "Zoe", "Orphan"}},
        {"ZOE", {"Zoe"}},
        {"s-00000", {"Ann Khan", "Zoe"}},  // numbers compared lower-cased
        {"555 1", {"Ann Khan"}},           // the phone as stored
        {"mona", {"Ann Khan"}},
        {"khan", {"Ann Khan"}},
        {"nobody", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(visibleStudents(data, {"", false, c.search})), c.expected) << c.search;
}

TEST_F(StudentsList, EmptyTextDependsOnClasses) {
    // The text depends on whether classes exist; the students present here do not change it.
    EXPECT_EQ(studentsEmptyText(data), "No students here yet.");
    EXPECT_EQ(studentsEmptyText(DataSet()), "Add your classes under School first, then add students.");
}

TEST_F(StudentsList, PickerFindsAllStudentsByNamePhoneOrNumberButNotGuardian) {
    // Sorted by name and not by class and roll, with Lia included although she left.
    EXPECT_EQ(namesOf(pickerStudents(data, "")), (Names{"Ann Khan", "Ben", "Lia", "Orphan", "Zoe"}));
    EXPECT_EQ(namesOf(pickerStudents(data, "s-000010")), (Names{"Lia"}));
    EXPECT_EQ(namesOf(pickerStudents(data, "mona")), Names{});
    EXPECT_EQ(namesOf(pickerStudents(data, "0300")), (Names{"Ann Khan"}));
}

TEST_F(StudentsList, PickerShowsAtMostThirty) {
    // Numbers from 100 to 139 have equal length, so sorting by name agrees with counting, and the
    // first thirty end at 129.
    for (int i = 0; i < 40; ++i) addStudent("Kid " + std::to_string(100 + i));
    const auto rows = pickerStudents(data, "kid");
    // Stops the test on a wrong size, because front() and back() on an empty list are undefined.
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.front()->name, "Kid 100");
    EXPECT_EQ(rows.back()->name, "Kid 129");
}

TEST_F(StudentsList, MenuOffersTheReminderOnlyToStudentsWhoOwe) {
    Student s("Ann");
    // Settled, paid ahead, and the smallest possible debt: the reminder starts at a balance of 1.
    for (const std::int64_t balance : {std::int64_t{0}, std::int64_t{-100}, std::int64_t{1}}) {
        s.balance = balance;
        std::vector<std::string_view> labels;
        // The list of items is gone after this loop while the views are still compared below, so
        // label has to point to text that lasts.
        for (const auto& item : studentRowMenuItems(s)) labels.push_back(item.label);
        if (balance > 0) {
            EXPECT_EQ(labels, (std::vector<std::string_view>{"Collect fee", "Add fees", "Copy fee reminder",
                                                             "Edit", "Delete"}));
        } else {
            EXPECT_EQ(labels, (std::vector<std::string_view>{"Collect fee", "Add fees", "Edit", "Delete"}))
                << balance;
        }
    }
}

TEST_F(StudentsList, BalancePillOwesOrAdvance) {
    Student s("Ann");
    const Currency& usd = data.settings.currency;
    s.balance = 12000;
    // Amounts are in cents, so 12000 is $120.00. The two escapes are Unicode's left-to-right
    // isolate and its end mark, which keep the amount in order within right-to-left text.
    EXPECT_EQ(balancePillText(s, usd), "Owes \u2066$120.00\u2069");
    s.balance = -3000;
    // The word carries the sign, so the amount itself is shown without a minus.
    EXPECT_EQ(balancePillText(s, usd), "Advance \u2066$30.00\u2069");
    s.balance = 0;
    EXPECT_EQ(balancePillText(s, usd), std::nullopt);
}

TEST_F(StudentsList, OwingStudentsLargestFirstWhetherActiveOrNot) {
    for (auto& [id, s] : data.students) s.balance = 0;
    // Students are picked by their place in the sorted list, so these indexes depend on SetUp;
    // changing balances does not reorder that list.
    data.students.find(visibleStudents(data, {})[0]->id)->balance = 4000;              // Ben
    data.students.find(visibleStudents(data, {"", true, ""})[0]->id)->balance = 9000;  // Lia, left
    data.students.find(visibleStudents(data, {})[2]->id)->balance = -500;              // Zoe, advance
    EXPECT_EQ(namesOf(studentsOwing(data)), (Names{"Lia", "Ben"}));
    // Grade 5 holds only Zoe, and her advance is no debt.
    EXPECT_EQ(namesOf(studentsOwing(data, fiveId)), Names{});
}

class FeeReminder : public SchoolFixture {
  protected:
    // The loaded language is shared by the whole process. Restoring it here also works when a test
    // fails halfway.
    void TearDown() override { l10n::loadLanguage("en", {}); }
};

TEST_F(FeeReminder, FillsTheTemplateFromStudentAndSettings) {
    const ClassGroup& grade = addClass("Grade 5", 5);
    data.classes.find(grade.id)->section = "A";
    data.settings.storeName = "Hill School";
    data.settings.dueDay = 7;
    struct Case {
        const char* guardian;
        const char* classId;
        const char* name;
        const char* expected;
    };
    // The cases keep just a pointer into this string, so it has to outlive them.
    const std::string id = grade.id;
    // An empty guardian becomes "Parent" and an unknown class "No class". In the last case the
    // names contain placeholders themselves and must come out unchanged, so text that was filled
    // in is not searched again.
    const Case cases[] = {
        {"Mona", id.c_str(), "Ann",
         "Dear Mona, the fee balance for Ann (Grade 5 A) is $1,250.50. Please pay by day 7 of the month. "
         "Thank you. "
         "Hill School"},
        {"", "gone", "Ann",
         "Dear Parent, the fee balance for Ann (No class) is $1,250.50. Please pay by day 7 of the month. "
         "Thank you. "
         "Hill School"},
        {"{name}", "gone", "A {class}",
         "Dear {name}, the fee balance for A {class} (No class) is $1,250.50. Please pay by day 7 of the "
         "month. "
         "Thank you. Hill School"},
    };
    for (const Case& c : cases) {
        Student s(c.name);
        s.guardian = c.guardian;
        s.classId = c.classId;
        s.balance = 125050;
        EXPECT_EQ(feeReminderText(data, s), c.expected);
    }
}

TEST_F(FeeReminder, UsesTheCatalogueTemplateAndParent) {
    l10n::loadLanguage("fr", [](std::string_view) -> std::optional<std::string> {
        // The translation puts the placeholders in another order and leaves out {class}, so they
        // must be filled by name. The json delimiter is needed because the text after "Parent(e"
        // contains the characters that would end a plain raw string.
        return R"json({"Dear {guardian}, the fee balance for {name} ({class}) is {amount}. Please pay by day {day} of the month. Thank you. {school}":"{school}: {guardian}, {name} {amount} / {day}","Parent":"Parent(e)","No class":"Sans classe"})json";
    });
    Student s("Ann");
    s.balance = 500;
    // The school's name and day 10 come from the fixture's settings, which this test leaves alone.
    EXPECT_EQ(feeReminderText(data, s), "My School: Parent(e), Ann $5.00 / 10");
}

}  // namespace
}  // namespace tessaro
