/*
 * Builds report cards for a small class and checks the texts, ranking and attendance they show.
 * Before each test the fixture fills a fresh data set with one teacher, one class, four students
 * and one exam. A test then edits those records in place and calls cardOf, which computes the card
 * from the data as it stands at that moment, so an edit between two calls shows in the second.
 */
#include <gtest/gtest.h>

#include "app/school/report_card.h"
#include "tests/school/school_fixture.h"

namespace tessaro {
namespace {

using test::addClass;
using test::addStaff;
using test::addStudent;

class ReportCardTest : public ::testing::Test {
  protected:
    DataSet data;
    const LocalTime now{2025, 6, 1, 9, 0};
    // Points at the record stored in data.exams, not at the local in SetUp, so it outlives SetUp
    // and edits made through it reach the next card.
    Exam* exam = nullptr;

    void SetUp() override {
        addStaff(data, "t1", "Ms Amani", 0);
        addClass(data, "c1", "Grade 1", "", 1, "t1");
        for (const char* id : {"a", "b", "c", "d"}) addStudent(data, id, "c1").roll = id;
        Exam e("Mid-term", "c1", "2025-03-15", {{"English", 50}, {"Maths", 50}});
        e.id = "x";
        e.marks["a"] = {{"English", 45}, {"Maths", 45}};     // 90
        e.marks["b"] = {{"English", 40}, {"Maths", 50}};     // 90
        e.marks["c"] = {{"English", 19.75}, {"Maths", 50}};  // 69.75, English 39.5 %
        e.marks["d"] = {{"English", 20}};                    // incomplete
        exam = &data.exams.put("x", e);
    }
    // The lookup is dereferenced unchecked, so id must belong to a student in the data set.
    ReportCard cardOf(const std::string& id) { return reportCard(data, *exam, *data.students.find(id), now); }
};

TEST_F(ReportCardTest, TilesOfCompleteStudents) {
    struct Case {
        const char* id;
        const char* percentage;
        const char* grade;
        int position;
        std::string_view result;
    };
    // a and b tie on 90 and share position 1, so c comes third. c has grade C overall but still
    // fails, because English alone is under the pass mark. d has no position (0) and is left out
    // of the ranked count of 3.
    const Case cases[] = {
        {"a", "90.0%", "A+", 1, "Passed"},
        {"b", "90.0%", "A+", 1, "Passed"},
        {"c", "69.8%", "C", 3, "Failed"},
        {"d", "\u2013", "\u2013", 0, "Incomplete"},
    };
    for (const Case& c : cases) {
        const ReportCard card = cardOf(c.id);
        EXPECT_EQ(card.percentage, c.percentage) << c.id;
        EXPECT_EQ(card.grade, c.grade) << c.id;
        EXPECT_EQ(card.result.position, c.position) << c.id;
        EXPECT_EQ(card.rankedCount, 3) << c.id;
        EXPECT_EQ(card.resultLabel, c.result) << c.id;
        EXPECT_EQ(card.teacher, "Ms Amani");
        EXPECT_EQ(card.fileBase, "Student " + std::string(c.id) + " Mid-term");
    }
    const ReportCard c = cardOf("c");
    EXPECT_TRUE(c.rows[0].belowPassMark);  // 39.5 % at pass mark 40
    EXPECT_EQ(c.result.failed, (std::vector<std::string>{"English"}));
    EXPECT_FALSE(cardOf("d").rows[0].belowPassMark);  // exactly 40 %
}

TEST_F(ReportCardTest, AnUnmarkedSubjectShowsDashesButTheTotalRowStillHasAPercentage) {
    const ReportCard card = cardOf("d");
    EXPECT_EQ(card.rows[1].mark, "\u2013");
    EXPECT_EQ(card.rows[1].percent, "\u2013");
    EXPECT_EQ(card.rows[1].grade, "\u2013");
    EXPECT_EQ(card.rows[0].mark, "20");
    EXPECT_EQ(card.rows[0].percent, "40");
    EXPECT_EQ(card.rows[0].grade, "E");
    EXPECT_EQ(card.total.max, "100");
    EXPECT_EQ(card.total.mark, "20");
    // The missing Maths mark adds nothing, but its maximum still counts: 20 of 100 gives 20.0.
    EXPECT_EQ(card.total.percent, "20.0");
    EXPECT_EQ(card.total.grade, "\u2013");
}

TEST_F(ReportCardTest, AStudentWhoLeftIsStillRanked) {
    data.students.find("a")->active = false;
    const ReportCard card = cardOf("a");
    EXPECT_EQ(card.result.position, 1);
    EXPECT_EQ(card.rankedCount, 3);
    // a is inactive by now and no longer counts for others, which leaves b and c as the complete
    // results.
    data.students.find("b")->classId = "elsewhere";
    EXPECT_EQ(cardOf("b").result.position, 1);  // b is ranked among c and d, with itself
    EXPECT_EQ(cardOf("b").rankedCount, 2);
}

TEST_F(ReportCardTest, AttendanceCountsFromNewYearToTheExamDate) {
    for (const auto& [day, mark] : std::vector<std::pair<std::string, Mark>>{{"2024-12-31", Mark::absent},
                                                                             {"2025-01-01", Mark::present},
                                                                             {"2025-03-15", Mark::absent},
                                                                             {"2025-03-16", Mark::absent}}) {
        data.attendance.put(attendanceKey("c1", day), AttendanceDay("c1", day, {{"a", mark}}));
    }
    // Both ends of the range count: 1 January is present and 15 March absent, so 1 of 2. The days
    // just outside are ignored.
    EXPECT_EQ(cardOf("a").attendance, "50%");
    EXPECT_EQ(reportCardYear(*exam, now), 2025);
    // With no exam date the year comes from now, and 16 March joins the count: 1 present of 3
    // days.
    exam->date = "";
    EXPECT_EQ(cardOf("a").attendance, "33%");  // the whole current year
    EXPECT_EQ(cardOf("b").attendance, "\u2013");
    EXPECT_FALSE(cardOf("a").examDate.has_value());
    exam->date = "2023-05-01";
    EXPECT_EQ(reportCardYear(*exam, now), 2023);
}

TEST_F(ReportCardTest, NoTeacherAndMaximaOfZero) {
    data.classes.find("c1")->teacherId = "";
    exam->subjects = {{"English", 0}, {"Maths", 0}};
    // Marks of 0 keep the result complete, so the percentage tile reads 0.0% while the row and
    // total percentages, having no maximum to divide by, show dashes.
    exam->marks["a"] = {{"English", 0}, {"Maths", 0}};
    const ReportCard card = cardOf("a");
    EXPECT_EQ(card.teacher, "");
    EXPECT_EQ(card.total.percent, "\u2013");
    EXPECT_EQ(card.percentage, "0.0%");
    EXPECT_EQ(card.rows[0].percent, "\u2013");
}

}  // namespace
}  // namespace tessaro
