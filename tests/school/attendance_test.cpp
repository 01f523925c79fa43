/*
 * Runs the attendance rules on a small in-memory school: marks are written through a DataService
 * with a fixed clock, then read back from the stored day record, the tally of a day or the
 * register of a month. Between steps the tests take the names of the documents touched, to see
 * which year's file a write changed or that a refusal changed none. Percentages, day steps and
 * date ranges are plain calculations, checked from tables of cases. The day step test swaps the
 * time zone of the whole process and puts the old one back when it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/school/attendance.h"
#include "tests/data/touched_docs.h"
#include "tests/school/school_fixture.h"

namespace tessaro {
namespace {

using test::addClass;
using test::addStudent;
using test::refusalOf;

// All five students start in c1 and c2 is empty, so the counts expected below start from 5.
class AttendanceTest : public ::testing::Test {
  protected:
    DataSet data;
    // Declared after data because it is built from it, and members are constructed in order of
    // declaration.
    DataService service{data, [] { return LocalTime{2025, 3, 14, 9, 30}; }};

    void SetUp() override {
        addClass(data, "c1", "Grade 1", "", 1);
        addClass(data, "c2", "Grade 2", "", 2);
        for (const char* id : {"s1", "s2", "s3", "s4", "s5"}) {
            Student& s = addStudent(data, id, "c1");
            // The roll is the digit in the id, so s3 gets roll "3".
            s.roll = std::string(1, id[1]);
        }
    }
    // Returns a copy, and needs a day that already has a record, since the result of find is
    // dereferenced directly.
    MarkMap marksOf(const std::string& day) { return data.attendance.find(attendanceKey("c1", day))->marks; }
};

TEST_F(AttendanceTest, MarkingSetsClearsAndKeepsTheDayRecord) {
    setAttendanceMark(service, "c1", "2025-03-14", "s1", Mark::late);
    EXPECT_EQ(test::takeTouchedNames(service), std::vector<std::string>{"attendance-2025.json"});
    EXPECT_EQ(marksOf("2025-03-14"), (std::map<std::string, Mark>{{"s1", Mark::late}}));
    setAttendanceMark(service, "c1", "2025-03-14", "s1", Mark::absent);
    EXPECT_EQ(marksOf("2025-03-14").at("s1"), Mark::absent);
    // An empty optional takes the mark away instead of storing one.
    setAttendanceMark(service, "c1", "2025-03-14", "s1", std::nullopt);
    EXPECT_TRUE(marksOf("2025-03-14").empty());  // the record stays
    EXPECT_EQ(refusalOf([&] { setAttendanceMark(service, "gone", "2025-03-14", "s1", Mark::present); }),
              "Choose a class.");
    EXPECT_EQ(refusalOf([&] { markRestPresent(service, "gone", "2025-03-14"); }), "Choose a class.");
    EXPECT_EQ(data.attendance.size(), 1u);
    // Taking the names also empties the list, so the check after the refusals sees only what they
    // did, not the marks set before.
    test::takeTouchedNames(service);
    // A day in another format throws std::invalid_argument instead of being refused with a
    // message.
    EXPECT_THROW(setAttendanceMark(service, "c1", "14/03/2025", "s1", Mark::late), std::invalid_argument);
    // The day lies in 2024, so a year's document touched before the class is checked would show up
    // in the names below.
    EXPECT_EQ(refusalOf([&] { setAttendanceMark(service, "gone", "2024-01-02", "s1", Mark::late); }),
              "Choose a class.");
    EXPECT_TRUE(test::takeTouchedNames(service).empty());
    EXPECT_EQ(data.attendance.size(), 1u);
    // The document's year comes from the day marked, not from the clock, which stands in 2025.
    markRestPresent(service, "c1", "2024-12-31");
    EXPECT_EQ(test::takeTouchedNames(service), std::vector<std::string>{"attendance-2024.json"});
}

TEST_F(AttendanceTest, MarkTheRestPresentKeepsEveryMarkGiven) {
    setAttendanceMark(service, "c1", "2025-03-14", "s2", Mark::absent);
    setAttendanceMark(service, "c1", "2025-03-14", "s4", Mark::absent);
    setAttendanceMark(service, "c1", "2025-03-14", "moved", Mark::leave);  // no longer in the class
    AttendanceTally tally = attendanceTally(data, "c1", "2025-03-14");
    EXPECT_EQ(tally.counts[Mark::absent], 2);
    // Five students less the two absent ones; the leave given to "moved" takes nothing off.
    EXPECT_EQ(tally.notMarked, 3);
    EXPECT_EQ(markRestLabel(tally), "Mark the rest present");

    markRestPresent(service, "c1", "2025-03-14");
    tally = attendanceTally(data, "c1", "2025-03-14");
    EXPECT_EQ(tally.counts[Mark::present], 3);
    EXPECT_EQ(tally.counts[Mark::absent], 2);
    EXPECT_EQ(tally.counts[Mark::leave], 0);  // the mark of one who left the class is not counted
    EXPECT_EQ(tally.notMarked, 0);
    // With nobody left to mark there is no label at all, not an empty one.
    EXPECT_EQ(markRestLabel(tally), std::nullopt);
    EXPECT_EQ(marksOf("2025-03-14").at("moved"), Mark::leave);  // but kept
}

TEST_F(AttendanceTest, CountsOfADayWithoutRecordOrStudents) {
    // A day nobody has marked has no record, and the tally then counts the whole class as not
    // marked.
    AttendanceTally tally = attendanceTally(data, "c1", "2025-03-13");
    EXPECT_EQ(tally.notMarked, 5);
    EXPECT_EQ(markRestLabel(tally), "Mark all present");
    tally = attendanceTally(data, "c2", "2025-03-13");
    EXPECT_EQ(tally.students, 0);
    EXPECT_EQ(markRestLabel(tally), std::nullopt);
    // Written straight into the data set: the tally goes by the class a student has now.
    data.students.find("s3")->classId = "c2";  // moved: counted in the new class only
    EXPECT_EQ(attendanceTally(data, "c1", "2025-03-13").notMarked, 4);
    EXPECT_EQ(attendanceTally(data, "c2", "2025-03-13").notMarked, 1);
}

TEST(AttendancePercent, AttendedOverCountedDays) {
    struct Case {
        int present, late, absent, leave;
        std::optional<double> percent;
        const char* text;
    };
    // The percentage is (present + late) / (present + late + absent), so the first row gives 4 / 8
    // = 50. With no counted day there is nothing to divide by and no percentage, which is not the
    // same as the 0% of five absences.
    const Case cases[] = {
        {3, 1, 4, 2, 50.0, "50%"},             // late attends, leave does not count
        {0, 0, 0, 3, std::nullopt, "\u2013"},  // only leave
        {0, 0, 0, 0, std::nullopt, "\u2013"},
        {2, 0, 1, 0, 200.0 / 3, "67%"},
        {1, 0, 7, 0, 12.5, "13%"},  // halves away from zero
        {0, 0, 5, 0, 0.0, "0%"},
        {0, 4, 0, 0, 100.0, "100%"},
    };
    for (const Case& c : cases) {
        const std::map<Mark, int> counts{{Mark::present, c.present},
                                         {Mark::late, c.late},
                                         {Mark::absent, c.absent},
                                         {Mark::leave, c.leave}};
        const auto p = attendancePercent(counts);
        // Stops the test when only one side has a value, so that the expected one can be
        // dereferenced below.
        ASSERT_EQ(p.has_value(), c.percent.has_value());
        if (p) {
            EXPECT_DOUBLE_EQ(*p, *c.percent);
        }
        EXPECT_EQ(percentText(p), c.text);
    }
}

TEST_F(AttendanceTest, RegisterHasOneColumnPerDayOfTheMonth) {
    struct Case {
        LocalTime date;
        int days;
    };
    // The day within the month must not matter, only the month's length: 2024 is a leap year,
    // while 2100 is not, being a century that 400 does not divide.
    const Case cases[] = {{LocalTime::date(2024, 2, 10), 29},
                          {LocalTime::date(2025, 2, 1), 28},
                          {LocalTime::date(2025, 4, 30), 30},
                          {LocalTime::date(2025, 12, 31), 31},
                          {LocalTime::date(2100, 2, 3), 28}};
    for (const Case& c : cases) {
        const Register reg = attendanceRegister(data, "c1", c.date, data.studentsOfClass("c1"));
        EXPECT_EQ(reg.dayCount, c.days);
        ASSERT_EQ(reg.rows.size(), 5u);
        EXPECT_EQ(reg.rows[0].days.size(), static_cast<std::size_t>(c.days));
    }
}

TEST_F(AttendanceTest, RegisterCellsAndPercentages) {
    // The first and last day of April test both ends of a row: a cell's index is the day less one,
    // so these land in days[0] and days[29].
    setAttendanceMark(service, "c1", "2025-04-01", "s1", Mark::present);
    setAttendanceMark(service, "c1", "2025-04-30", "s1", Mark::absent);
    setAttendanceMark(service, "c1", "2025-04-30", "s2", Mark::leave);
    setAttendanceMark(service, "c1", "2025-05-01", "s1", Mark::absent);  // next month
    setAttendanceMark(service, "c2", "2025-04-02", "s1", Mark::absent);  // another class
    const Register reg =
        attendanceRegister(data, "c1", LocalTime::date(2025, 4, 15), data.studentsOfClass("c1"));
    EXPECT_EQ(reg.month, "2025-04");
    EXPECT_EQ(reg.rows[0].days[0], Mark::present);
    // On 2 April s1 has an absence in c2 only, which must not show in the register of c1.
    EXPECT_EQ(reg.rows[0].days[1], std::nullopt);
    EXPECT_EQ(reg.rows[0].days[29], Mark::absent);
    // One day attended of two counted. If the absences of May and of c2 leaked in, it would be one
    // of four, 25.
    EXPECT_EQ(reg.rows[0].percent, 50.0);
    EXPECT_EQ(reg.rows[1].days[29], Mark::leave);
    EXPECT_EQ(reg.rows[1].percent, std::nullopt);
}

// Sets the process's time zone for one test.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        // The text is copied because the pointer from getenv may no longer hold the old value
        // after setenv.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so that local times follow the new zone.
        tzset();
    }
    ~ZoneScope() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Empty when TZ was not set, so that the destructor removes the variable instead of leaving it
    // set to an empty text.
    std::optional<std::string> old_;
};

TEST(AttendanceDayStep, StepsByCalendarDayAcrossClockChanges) {
    // São Paulo moved its clocks at midnight: 2018-11-04 had no 00:00 and 2019-02-16 had 23:00 twice. A step
    // of 24 hours from midnight lands an hour off midnight there, on the wrong day going back in November.
    ZoneScope zone("America/Sao_Paulo");
    struct tm start = {};
    start.tm_year = 2018 - 1900;
    start.tm_mon = 10;
    start.tm_mday = 5;
    // Lets mktime work out whether daylight saving time applies.
    start.tm_isdst = -1;
    const std::time_t fifth = mktime(&start);
    // 4 November had only 23 hours, so going back 24 from midnight on the 5th gives 23:00 on the
    // 3rd.
    const std::time_t dayBack = fifth - 24 * 3600;
    struct tm back = {};
    localtime_r(&dayBack, &back);
    // Also fails where the system lacks this zone's data: local time would then have no clock
    // change and the cases below would prove nothing about one.
    ASSERT_EQ(back.tm_mday, 3);  // the fault in this zone: 5 November minus 24 hours shows 3 November

    struct Case {
        LocalTime from;
        int step;
        const char* day;
    };
    // Besides the clock changes, the cases cross the end of a month and of a year, and one starts
    // at 23:00 to show that the time of day is dropped.
    const Case cases[] = {
        {LocalTime::date(2018, 11, 5), -1, "2018-11-04"}, {LocalTime::date(2018, 11, 3), 1, "2018-11-04"},
        {LocalTime::date(2018, 11, 4), 1, "2018-11-05"},  {LocalTime::date(2019, 2, 16), 1, "2019-02-17"},
        {LocalTime::date(2019, 2, 17), -1, "2019-02-16"}, {LocalTime::date(2025, 3, 1), -1, "2025-02-28"},
        {LocalTime::date(2024, 12, 31), 1, "2025-01-01"}, {LocalTime{2024, 6, 1, 23, 0}, 1, "2024-06-02"},
    };
    for (const Case& c : cases) {
        const LocalTime next = attendanceDayStep(c.from, c.step);
        EXPECT_EQ(dayKey(next), c.day) << dayKey(c.from) << " " << c.step;
        EXPECT_EQ(next, next.startOfDay());
    }
    // Walking a season back and forth visits every day once.
    LocalTime day = LocalTime::date(2018, 10, 1);
    // 200 steps from 1 October 2018 end on 19 April 2019, so the walk passes both clock changes.
    for (int i = 0; i < 200; ++i) {
        const LocalTime next = attendanceDayStep(day, 1);
        EXPECT_EQ(next.dayNumber(), day.dayNumber() + 1);
        EXPECT_EQ(attendanceDayStep(next, -1), day);
        day = next;
    }
}

TEST(AttendanceDayStep, NextDayAndTodayFollowTheClock) {
    // The time of 9:30 must not count: midnight of the same day is still today.
    const LocalTime now{2025, 3, 14, 9, 30};
    EXPECT_FALSE(canStepToNextDay(LocalTime::date(2025, 3, 14), now));
    EXPECT_FALSE(isOtherDay(LocalTime::date(2025, 3, 14), now));
    EXPECT_TRUE(canStepToNextDay(LocalTime::date(2025, 3, 13), now));
    EXPECT_TRUE(isOtherDay(LocalTime::date(2025, 3, 13), now));
}

TEST(AttendanceDateRange, FiveYearsBackToTodayWithTheInitialDateInside) {
    const LocalTime now{2025, 3, 14, 9, 30};
    struct Case {
        LocalTime chosen;
        LocalTime initial;
    };
    const Case cases[] = {
        {LocalTime::date(2024, 7, 1), LocalTime::date(2024, 7, 1)},
        {LocalTime::date(2018, 7, 1), LocalTime::date(2020, 1, 1)},   // clamped up
        {LocalTime::date(2025, 4, 1), LocalTime::date(2025, 3, 14)},  // clamped down
    };
    for (const Case& c : cases) {
        // The range opens on 1 January five years before the current year, 2025 - 5 = 2020, and
        // closes on today without its time. A chosen date outside is moved to the nearer end.
        const DateRange range = attendanceDateRange(c.chosen, now);
        EXPECT_EQ(range.first, LocalTime::date(2020, 1, 1));
        EXPECT_EQ(range.last, LocalTime::date(2025, 3, 14));
        EXPECT_EQ(range.initial, c.initial);
    }
}

}  // namespace
}  // namespace tessaro
