/*
 * Checks what a student's profile shows: age, attendance, details, contact, balance and exam
 * results. The fixture puts Ann and Ben in one class, so Ann can be ranked against someone. Tests
 * change the stored student between calls and build the summary or rows again, since a result
 * already returned is not expected to follow.
 */
#include "app/students/profile.h"

#include "tests/students/fees_fixture.h"

namespace tessaro {
namespace {

using test::SchoolFixture;

TEST(AgeInYears, WholeYearsOnTheDay) {
    struct Case {
        const char* dob;
        LocalTime on;
        std::optional<int> age;
    };
    // A year counts once the month and day are reached, so 14 March 2025 gives 14 and the next day
    // 15. Empty text, another date format and a day that does not exist give no age instead of an
    // error.
    const Case cases[] = {
        {"2010-03-15", LocalTime::date(2025, 3, 14), 14},
        {"2010-03-15", LocalTime{2025, 3, 15, 8, 0}, 15},
        {"2010-03-15", LocalTime::date(2025, 2, 28), 14},
        {"2010-03-15", LocalTime::date(2025, 12, 31), 15},
        {"2012-02-29", LocalTime::date(2025, 2, 28), 12},  // a leap-day birthday counts from 1 March
        {"2012-02-29", LocalTime::date(2025, 3, 1), 13},
        {"2012-02-29", LocalTime::date(2024, 2, 29), 12},
        {"2025-03-15", LocalTime::date(2025, 3, 15), 0},
        {"2025-03-16", LocalTime::date(2025, 3, 15), std::nullopt},  // born after the day
        {"", LocalTime::date(2025, 3, 15), std::nullopt},
        {"15/03/2010", LocalTime::date(2025, 3, 15), std::nullopt},
        {"2010-02-30", LocalTime::date(2025, 3, 15), std::nullopt},
    };
    for (const Case& c : cases) {
        Student s("A");
        s.dob = c.dob;
        EXPECT_EQ(ageInYears(s, c.on), c.age) << c.dob << " on " << dayKey(c.on);
    }
}

class ProfileTest : public SchoolFixture {
  protected:
    Student* student = nullptr;
    std::string classId;
    void SetUp() override {
        classId = addClass("Grade 5", 5).id;
        student = &addStudent("Ann", classId, "1");
        addStudent("Ben", classId, "2");
    }
    // Creates the class's attendance day if needed, because find is dereferenced right after. A
    // second mark for the same day replaces the first, and only Ann's mark is written.
    void mark(const std::string& day, Mark m) {
        const std::string key = attendanceKey(classId, day);
        if (!data.attendance.contains(key)) data.attendance.put(key, AttendanceDay(classId, day, {}));
        data.attendance.find(key)->marks[student->id] = m;
    }
};

TEST_F(ProfileTest, AttendanceOfTheMonthAndTheYear) {
    ProfileSummary summary = profileSummary(data, *student, clock);
    // An en dash and not 0%, because no day has been marked yet.
    EXPECT_EQ(summary.attendanceMonth, "\u2013");
    EXPECT_EQ(summary.attendanceYear, "\u2013");
    mark("2025-03-01", Mark::present);
    mark("2025-03-31", Mark::absent);  // last day of the month counts
    mark("2025-02-28", Mark::present);
    mark("2025-01-01", Mark::late);
    mark("2024-12-31", Mark::absent);  // last year
    mark("2025-12-31", Mark::absent);  // later this year, still the year
    summary = profileSummary(data, *student, clock);
    // March has one present and one absent, 1 of 2.
    EXPECT_EQ(summary.attendanceMonth, "50%");
    // Five marks fall in 2025: two present, one late and two absent. Late counts as attended, so 3
    // of 5 gives 60%. Adding the 2024 mark would give 50%, and stopping at today would give 100%.
    EXPECT_EQ(summary.attendanceYear, "60%");
    EXPECT_EQ(monthRange(clock).from, "2025-03-01");
    EXPECT_EQ(monthRange(clock).to, "2025-03-31");
    EXPECT_EQ(yearRange(clock).to, "2025-12-31");
}

TEST_F(ProfileTest, DetailsContactAndBalance) {
    student->dob = "2010-03-15";
    student->gender = "female";
    student->bloodGroup = "O+";
    student->admitted = "2020-09-01";
    student->address = "Hill Road";
    student->balance = -250;
    ProfileSummary summary = profileSummary(data, *student, clock);
    // Parts are joined by a middle dot. The blood group is isolated as left-to-right text so that
    // its plus sign stays behind the letter.
    EXPECT_EQ(summary.details, "14 years \u00B7 Girl \u00B7 \u2066O+\u2069 \u00B7 Admitted 1 Sep 2020");
    EXPECT_EQ(summary.contact, "");  // an address alone shows no line
    EXPECT_EQ(summary.balanceLabel, "Paid in advance");
    // Shown without its sign; the label says which way the money goes.
    EXPECT_EQ(summary.balanceShown, 250);
    EXPECT_FALSE(summary.balanceWarning);
    student->guardian = "Mona";
    student->phone = "0300";
    student->gender = "other";
    student->balance = 1;
    summary = profileSummary(data, *student, clock);
    // U+2068 lets a name or address take its direction from its own first strong letter, while the
    // phone number is fixed left to right.
    EXPECT_EQ(summary.contact, "\u2068Mona\u2069 \u00B7 \u20660300\u2069 \u00B7 \u2068Hill Road\u2069");
    // A gender of "other" adds no part, and no empty separator stays behind.
    EXPECT_EQ(summary.details, "14 years \u00B7 \u2066O+\u2069 \u00B7 Admitted 1 Sep 2020");
    EXPECT_EQ(summary.balanceLabel, "Fees due");
    EXPECT_TRUE(summary.balanceWarning);
}

TEST_F(ProfileTest, ExamRowsRankTheStudentEvenAfterLeavingAndShowTheNewestEight) {
    for (int i = 1; i <= 10; ++i) {
        Exam exam("Test " + std::to_string(i), classId,
                  "2025-01-" + std::string(i < 10 ? "0" : "") + std::to_string(i), {{"English", 500}});
        // 425 of 500 is 85.0%, and 100 of 500 is 20.0%, a fail. Ben's 450 below is higher in each
        // exam, so Ann is second throughout.
        exam.marks[student->id] = {{"English", i == 10 ? 425.0 : 100.0}};
        // Index 1 has to be Ben, who has roll 2; if it were Ann, her own marks would be
        // overwritten.
        exam.marks[data.studentsOfClass(classId)[1]->id] = {{"English", 450}};
        data.exams.put(exam.id, exam);
    }
    std::vector<ProfileExamRow> rows = profileExamRows(data, *student);
    ASSERT_EQ(rows.size(), 8u);
    // The newest date comes first; sorting by name would put Test 9 ahead of Test 10.
    EXPECT_EQ(rows[0].exam->name, "Test 10");
    EXPECT_EQ(rows[0].subtitle,
              "\u2066425 / 500\u2069 \u00B7 \u206685.0%\u2069 \u00B7 Grade \u2066A\u2069 \u00B7 Position 2");
    EXPECT_EQ(
        rows[1].subtitle,
        "\u2066100 / 500\u2069 \u00B7 \u206620.0%\u2069 \u00B7 Grade \u2066F\u2069 \u00B7 Position 2 \u00B7 "
        "Failed: \u2068English\u2069");
    student->active = false;  // left school: still ranked, with the own id
    rows = profileExamRows(data, *student);
    EXPECT_EQ(rows[0].subtitle,
              "\u2066425 / 500\u2069 \u00B7 \u206685.0%\u2069 \u00B7 Grade \u2066A\u2069 \u00B7 Position 2");
    student->classId = "elsewhere";  // changed class: the new class has no exams
    EXPECT_TRUE(profileExamRows(data, *student).empty());
    student->classId = classId;
    // The eighth row is Test 3. Without Ann's marks the exam keeps its row and says so, instead of
    // making room for Test 2.
    const std::string eighth = profileExamRows(data, *student).back().exam->id;
    data.exams.find(eighth)->marks.erase(student->id);
    EXPECT_EQ(profileExamRows(data, *student).back().subtitle, "Marks not complete");
}

}  // namespace
}  // namespace tessaro
