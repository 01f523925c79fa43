#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_service.h"

namespace tessaro {

// ---- Operations. Each refuses a class id that names no class with "Choose a class." before it changes
// anything; the day's record is made on first use and stays even when its last mark goes.

// Sets the student's mark on the class's day, or removes it when `mark` is empty.
AttendanceDay& setAttendanceMark(DataService& service, const std::string& classId, const std::string& day,
                                 const std::string& studentId, std::optional<Mark> mark);
// Marks present every student of the class who has no mark on the day; marks already given stay.
AttendanceDay& markRestPresent(DataService& service, const std::string& classId, const std::string& day);

// ---- The Attendance section's figures.

// English labels (catalogue keys) of the marks and their register codes.
std::string_view markLabel(Mark mark);
std::string_view markRegisterCode(Mark mark);

// The day's counts over the class's active students; marks of anybody else are not counted.
struct AttendanceTally {
    std::map<Mark, int> counts;  // all four marks present
    int notMarked = 0;
    int students = 0;
};
AttendanceTally attendanceTally(const DataSet& data, const std::string& classId, const std::string& day);

// The label of the button that marks the rest present: "Mark all present" while nobody is marked, "Mark the
// rest present" while some are, nothing when nobody is left unmarked.
std::optional<std::string_view> markRestLabel(const AttendanceTally& tally);

// ---- Stepping from day to day. The chosen date is always a midnight; steps go by calendar day, so no day is
// skipped or shown twice when the clocks change.
LocalTime attendanceDayStep(const LocalTime& chosen, int days);
// "Next day" is offered while the chosen day is before today.
bool canStepToNextDay(const LocalTime& chosen, const LocalTime& now);
// "Today" is offered when another day is chosen.
bool isOtherDay(const LocalTime& chosen, const LocalTime& now);

// The range of a date picker and its initial date, which is always within it.
struct DateRange {
    LocalTime first;
    LocalTime last;
    LocalTime initial;
};
// The attendance picker: 1 January five years back up to today; the chosen date is clamped into that.
DateRange attendanceDateRange(const LocalTime& chosen, const LocalTime& now);
// A date limited to the range.
LocalTime clampDate(const LocalTime& date, const LocalTime& first, const LocalTime& last);

// ---- The monthly register.

// (present + late) × 100 ÷ (present + late + absent); nothing when no day counts. Leave counts neither way.
std::optional<double> attendancePercent(const std::map<Mark, int>& counts);
// "67%" (rounded half away from zero), or "–" without a percentage.
std::string percentText(std::optional<double> percent);

struct RegisterRow {
    const Student* student = nullptr;
    std::vector<std::optional<Mark>> days;  // one per day of the month
    std::optional<double> percent;
};
struct Register {
    std::string month;  // month key
    int dayCount = 0;   // 28 to 31
    std::vector<RegisterRow> rows;
};
// The register of the class for the month of `date`, over the given students (taken when it opened).
Register attendanceRegister(const DataSet& data, const std::string& classId, const LocalTime& date,
                            const std::vector<const Student*>& students);

}  // namespace tessaro
