#pragma once

#include <optional>
#include <string>

#include "app/school/attendance.h"
#include "app/state/app_state.h"

namespace tessaro {

// The app state's attendance operations. A mark is kept in memory and shown at once; a failed write of the
// year's document keeps it and throws WriteOwed, and the document is written again with the next commit.

AttendanceDay& setAttendanceMark(AppState& app, const std::string& classId, const LocalTime& date,
                                 const Student& student, std::optional<Mark> mark);
AttendanceDay& markRestPresent(AppState& app, const std::string& classId, const LocalTime& date);
// Reads the attendance document of the year when it is not in memory yet, then notifies; each year is read
// at most once, and days already in memory win over the file.
void ensureAttendanceYear(AppState& app, int year);

}  // namespace tessaro
