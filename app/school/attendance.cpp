/*
 * Changes the marks of a class's day and works out the figures shown from them. Both changes go
 * the same way: get or make the day's record, alter its marks, then touch the document of that
 * day's year. The figures read the data set without changing it, and a student without an entry in
 * a day's marks counts as not marked. The register joins the two views of a month, a cell for each
 * day and a percentage for each student.
 */
#include "app/school/attendance.h"

#include <cmath>
#include <stdexcept>

#include "app/shell/format.h"

namespace tessaro {

namespace {

// The class's record of the day, made when missing. The day key is checked first, so that a refusal changes
// nothing.
AttendanceDay& dayRecord(DataService& service, const std::string& classId, const std::string& day) {
    DataSet& data = service.data();
    if (!data.classes.contains(classId)) throw UserError("Choose a class.");
    if (!tryParseTime(day)) throw std::invalid_argument("not a day key: " + day);
    const std::string key = attendanceKey(classId, day);
    // An existing record is handed back as it is, since putting a fresh one under its key would
    // lose the marks already given.
    if (AttendanceDay* found = data.attendance.find(key)) return *found;
    return data.attendance.put(key, AttendanceDay(classId, day, {}));
}

// The attendance document of the day's year.
void touchYearOf(DataService& service, const std::string& day) {
    // The parsed day is used without a test, so dayRecord has to run first: it throws for a day
    // that does not parse.
    service.touch(DocRef::attendanceYear(tryParseTime(day)->year));
}

}  // namespace

AttendanceDay& setAttendanceMark(DataService& service, const std::string& classId, const std::string& day,
                                 const std::string& studentId, std::optional<Mark> mark) {
    AttendanceDay& record = dayRecord(service, classId, day);
    if (mark) {
        record.marks[studentId] = *mark;
    } else {
        // Erasing a mark that is not there does nothing, yet the record exists by now and its year
        // is touched all the same.
        record.marks.erase(studentId);
    }
    touchYearOf(service, day);
    return record;
}

AttendanceDay& markRestPresent(DataService& service, const std::string& classId, const std::string& day) {
    AttendanceDay& record = dayRecord(service, classId, day);
    // try_emplace leaves an entry that exists untouched, so a student marked late stays late.
    for (const Student* s : service.data().studentsOfClass(classId))
        record.marks.try_emplace(s->id, Mark::present);
    touchYearOf(service, day);
    return record;
}

std::string_view markLabel(Mark mark) {
    switch (mark) {
        case Mark::present:
            return l10n::noop("Present");
        case Mark::absent:
            return l10n::noop("Absent");
        case Mark::late:
            return l10n::noop("Late");
        case Mark::leave:
            return l10n::noop("Leave");
    }
    return {};
}

std::string_view markRegisterCode(Mark mark) {
    switch (mark) {
        case Mark::present:
            return l10n::noop("P");
        case Mark::absent:
            return l10n::noop("A");
        case Mark::late:
            return l10n::noop("L");
        case Mark::leave:
            return l10n::noop("Lv");
    }
    return {};
}

AttendanceTally attendanceTally(const DataSet& data, const std::string& classId, const std::string& day) {
    AttendanceTally tally;
    for (Mark m : kMarks) tally.counts[m] = 0;
    const AttendanceDay* record = data.attendance.find(attendanceKey(classId, day));
    for (const Student* s : data.studentsOfClass(classId)) {
        ++tally.students;
        const auto* marks = record ? &record->marks : nullptr;
        // Without a record the iterator is a mere filler; the null test in the condition below
        // comes first, so it is not compared.
        const auto mark = marks ? marks->find(s->id) : MarkMap::const_iterator{};
        if (marks == nullptr || mark == marks->end()) {
            ++tally.notMarked;
        } else {
            ++tally.counts[mark->second];
        }
    }
    return tally;
}

std::optional<std::string_view> markRestLabel(const AttendanceTally& tally) {
    // This test also covers a class without students, where both numbers are 0 and the next line
    // would otherwise offer the button.
    if (tally.notMarked <= 0) return std::nullopt;
    if (tally.notMarked == tally.students) return l10n::noop("Mark all present");
    return l10n::noop("Mark the rest present");
}

LocalTime attendanceDayStep(const LocalTime& chosen, int days) {
    return chosen.startOfDay().addDays(days);
}

bool canStepToNextDay(const LocalTime& chosen, const LocalTime& now) {
    return chosen.startOfDay() < now.startOfDay();
}

bool isOtherDay(const LocalTime& chosen, const LocalTime& now) {
    // `chosen` is compared as it stands, so it has to be a midnight: today at 09:00 would count as
    // another day.
    return chosen != now.startOfDay();
}

LocalTime clampDate(const LocalTime& date, const LocalTime& first, const LocalTime& last) {
    if (date < first) return first;
    if (last < date) return last;
    return date;
}

DateRange attendanceDateRange(const LocalTime& chosen, const LocalTime& now) {
    const LocalTime first = LocalTime::date(now.year - 5, 1, 1);
    const LocalTime last = now.startOfDay();
    return {first, last, clampDate(chosen.startOfDay(), first, last)};
}

// A mark missing from the map counts as 0. With 3 present, 1 late, 2 absent and 4 on leave the
// result is 4 × 100 ÷ 6, about 66.7; with leave alone there is nothing to divide by.
std::optional<double> attendancePercent(const std::map<Mark, int>& counts) {
    auto count = [&](Mark m) {
        const auto found = counts.find(m);
        return found == counts.end() ? 0.0 : static_cast<double>(found->second);
    };
    const double attended = count(Mark::present) + count(Mark::late);
    const double days = attended + count(Mark::absent);
    if (days == 0) return std::nullopt;
    return attended * 100 / days;
}

std::string percentText(std::optional<double> percent) {
    if (!percent) return "\u2013";
    // Rounding comes before formatting so that the half is settled here: 5 of 8 days is 62.5 and
    // shows as "63%".
    return formatFixed(std::round(*percent), 0) + "%";
}

Register attendanceRegister(const DataSet& data, const std::string& classId, const LocalTime& date,
                            const std::vector<const Student*>& students) {
    Register reg;
    reg.month = monthKey(date);
    reg.dayCount = daysInMonth(date.year, date.month);
    std::vector<const AttendanceDay*> days;
    for (int d = 1; d <= reg.dayCount; ++d) {
        // A day without a record is kept as null, so that the position in the list stays the day
        // of the month less one.
        days.push_back(data.attendance.find(attendanceKey(classId, reg.month + "-" + pad2(d))));
    }
    // The month's counts of every student in one pass over the days, as attendanceCounts would give them
    // student by student (marks in the student's current class between the month's first and "-31").
    const std::string from = reg.month + "-01";
    // The bounds are compared as text, so "-31" serves shorter months too: "2025-02-28" sorts
    // before "2025-02-31", and "2025-03-01" after it.
    const std::string to = reg.month + "-31";
    std::map<std::string, std::map<Mark, int>> counts;
    for (const Student* s : students) {
        auto& c = counts[s->id];
        for (Mark m : kMarks) c[m] = 0;
    }
    std::map<std::string, std::vector<const Student*>> byClass;
    for (const Student* s : students) byClass[s->classId].push_back(s);
    // The counts come from records of each student's own class, while the cells below come from
    // those of `classId`. For a student whose class is now another one, the percentage can
    // therefore differ from what the row's cells would give.
    for (const auto& [key, day] : data.attendance) {
        if (day.date < from || day.date > to) continue;
        const auto members = byClass.find(day.classId);
        if (members == byClass.end()) continue;
        for (const Student* s : members->second) {
            const auto mark = day.marks.find(s->id);
            if (mark != day.marks.end()) ++counts[s->id][mark->second];
        }
    }
    for (const Student* s : students) {
        RegisterRow row;
        // The row points at the student's record rather than copying it, so the register is good
        // for as long as that record stays in place.
        row.student = s;
        for (const AttendanceDay* day : days) {
            std::optional<Mark> mark;
            if (day != nullptr) {
                const auto found = day->marks.find(s->id);
                if (found != day->marks.end()) mark = found->second;
            }
            row.days.push_back(mark);
        }
        row.percent = attendancePercent(counts[s->id]);
        reg.rows.push_back(std::move(row));
    }
    return reg;
}

}  // namespace tessaro
