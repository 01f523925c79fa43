#include "app/state/attendance_operations.h"

#include "app/state/store_access.h"

namespace tessaro {

AttendanceDay& setAttendanceMark(AppState& app, const std::string& classId, const LocalTime& date,
                                 const Student& student, std::optional<Mark> mark) {
    // The year is read before its first change, so that the write that follows keeps what the file held.
    ensureAttendanceYear(app, date.year);
    AttendanceDay& day = setAttendanceMark(serviceOf(app), classId, dayKey(date), student.id, mark);
    app.commit();
    return day;
}

AttendanceDay& markRestPresent(AppState& app, const std::string& classId, const LocalTime& date) {
    ensureAttendanceYear(app, date.year);
    AttendanceDay& day = markRestPresent(serviceOf(app), classId, dayKey(date));
    app.commit();
    return day;
}

void ensureAttendanceYear(AppState& app, int year) {
    FileStore& store = storeOf(app);
    if (store.loadedAttendanceYears().contains(year)) return;
    store.loadAttendanceYear(mutableData(app), year);
    app.notify(Change::attendance);
}

}  // namespace tessaro
