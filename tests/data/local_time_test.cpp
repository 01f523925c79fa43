/*
 * Checks a local date and time held as plain fields: writing it as text, reading it back, building
 * keys from it and counting days across the calendar. What toText writes must be readable by
 * tryParseTime, which answers with nothing for malformed text or an impossible date. The last test
 * changes the time zone of the whole process and puts it back at the end.
 */
#include "app/data/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace tessaro {
namespace {

TEST(LocalTimeText, WritesMillisecondsAndMicrosecondsOnlyWhenPresent) {
    struct Case {
        LocalTime t;
        const char* text;
    };
    // The last field is in microseconds: 120000 gives ".120", and the three further digits appear
    // only when they are not zero, so 120005 gives ".120005".
    const Case cases[] = {
        {{2024, 5, 1, 0, 0, 0, 0}, "2024-05-01T00:00:00.000"},
        {{2024, 5, 1, 13, 4, 9, 120000}, "2024-05-01T13:04:09.120"},
        {{2024, 5, 1, 13, 4, 9, 120005}, "2024-05-01T13:04:09.120005"},
        {{999, 12, 31, 23, 59, 59, 999999}, "0999-12-31T23:59:59.999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.toText(), c.text);
        EXPECT_EQ(tryParseTime(c.t.toText()), c.t) << c.text;
    }
    // A time made by arithmetic gone wrong still writes every field, whatever its width or sign.
    constexpr int kLow = std::numeric_limits<int>::min();
    // The fraction is split by 1000 into quotient and remainder, both with the sign: -2147483648
    // gives -2147483 and -648. In the next check -7 gives 0 and -7, written as 000 and -007.
    EXPECT_EQ((LocalTime{kLow, kLow, kLow, kLow, kLow, kLow, kLow}.toText()),
              "-2147483648--2147483648--2147483648T-2147483648:-2147483648:-2147483648.-2147483-648");
    EXPECT_EQ((LocalTime{12345, 1, 2, 3, 4, 5, -7}.toText()), "12345-01-02T03:04:05.000-007");
}

TEST(TryParseTime, ReadsDatesAndDateTimesAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<LocalTime> expected;
    };
    // A fraction is filled up or cut to six digits: .5 means 500000 microseconds, and .123456789
    // becomes 123456 without rounding. Fields need their full width, a date must exist in its
    // year, and hours without minutes or a trailing zone letter are refused.
    const Case cases[] = {
        {"2024-05-01", LocalTime{2024, 5, 1}},
        {"2024-05-01T10:30", LocalTime{2024, 5, 1, 10, 30}},
        {"2024-05-01 10:30:15", LocalTime{2024, 5, 1, 10, 30, 15}},
        {"2024-05-01T10:30:15.5", LocalTime{2024, 5, 1, 10, 30, 15, 500000}},
        {"2024-05-01T10:30:15.123456789", LocalTime{2024, 5, 1, 10, 30, 15, 123456}},
        {"2024-02-29", LocalTime{2024, 2, 29}},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-05-01T24:00", std::nullopt},
        {"2024-05-01T10", std::nullopt},
        {"2024-05-01T10:30:15Z", std::nullopt},
        {"2024-05-01T10:30:15.", std::nullopt},
        {"2024-5-1", std::nullopt},
        {"2024-05-01x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(tryParseTime(c.text), c.expected) << c.text;
}

TEST(TimeKeys, AreBuiltFromTheDate) {
    const LocalTime t{2024, 3, 5, 14, 0, 0, 0};
    EXPECT_EQ(dayKey(t), "2024-03-05");
    EXPECT_EQ(monthKey(t), "2024-03");
    EXPECT_EQ(isoDate(t), "2024-03-05");
    EXPECT_EQ(isoMonth(t), "2024-03");
    EXPECT_EQ(yearKey(t), "2024");
    // Keys order by time as plain text.
    EXPECT_LT(dayKey(LocalTime::date(2024, 9, 30)), dayKey(LocalTime::date(2024, 10, 1)));
}

TEST(LocalTimeCalendar, AddsDaysAcrossMonthsYearsAndLeapDays) {
    struct Case {
        LocalTime from;
        int days;
        LocalTime to;
    };
    // The time of day stays as it is. The step of -92 from 1 May 2024 crosses April (30), March
    // (31) and February (29), which is 90 days to 1 February, then two more to 30 January.
    const Case cases[] = {
        {{2024, 2, 28, 9, 15}, 1, {2024, 2, 29, 9, 15}},
        {{2023, 2, 28}, 1, {2023, 3, 1}},
        {{2024, 12, 31}, 1, {2025, 1, 1}},
        {{2024, 3, 1}, -1, {2024, 2, 29}},
        {{2024, 5, 1}, -92, {2024, 1, 30}},
        {{1970, 1, 1}, -1, {1969, 12, 31}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.from.addDays(c.days), c.to) << c.from.toText();
    EXPECT_EQ(LocalTime::date(1970, 1, 1).dayNumber(), 0);
    EXPECT_EQ(LocalTime::date(2024, 5, 1).weekday(), 3);  // a Wednesday
    EXPECT_EQ(LocalTime::date(2024, 5, 5).weekday(), 7);
    // Years divisible by 100 are leap years only when 400 divides them too: 2000 is one, 2100 is
    // not.
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
}

TEST(EpochLocal, IsTheEpochInstantInTheLocalZone) {
    const char* old = std::getenv("TZ");
    // Copied before the first setenv, since changing the environment may invalidate the pointer
    // from getenv.
    const std::string saved = old ? old : "";
    setenv("TZ", "Asia/Karachi", 1);
    // Makes the C library take up the new TZ value; needed after each change.
    tzset();
    EXPECT_EQ(epochLocal().toText(), "1970-01-01T05:00:00.000");
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(epochLocal().toText(), "1970-01-01T00:00:00.000");
    // A variable that was not set before is removed again, because an empty TZ is not the same as
    // none. The checks above use EXPECT, which goes on after a failure, so this point is reached.
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace tessaro
