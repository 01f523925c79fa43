#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

// The view state of the students list.
struct StudentListFilter {
    std::string classId;    // empty: all classes
    bool showLeft = false;  // true lists the students who have left
    std::string search;
};

// The rows of the students list: active (or left) students, of the class when one is chosen, matching the
// search in name, phone (as stored), number or guardian; by class order (999 for no class) and then by roll,
// or by roll alone when a class is chosen.
std::vector<const Student*> visibleStudents(const DataSet& data, const StudentListFilter& filter);
// The number of active students, whatever the filters show.
std::size_t activeStudentCount(const DataSet& data);
// The text shown when no row is left (English; translate it).
std::string_view studentsEmptyText(const DataSet& data);

// The "Owes {n}" or "Advance {n}" pill of a row, translated; nothing for a zero balance.
std::optional<std::string> balancePillText(const Student& student, const Currency& currency);

enum class StudentRowAction { pay, fees, remind, edit, remove };
struct StudentRowMenuItem {
    StudentRowAction action;
    std::string_view label;  // English; translate it
};
// The row's "More" menu: the reminder only for a student who owes.
std::vector<StudentRowMenuItem> studentRowMenuItems(const Student& student);

// The student picker's rows: all students matching name, phone (as stored) or number, by name ignoring case,
// at most `limit`.
std::vector<const Student*> pickerStudents(const DataSet& data, std::string_view search,
                                           std::size_t limit = 30);

// Students owing at least one minor unit, active or not, of the class when given, largest balance first.
std::vector<const Student*> studentsOwing(const DataSet& data, std::string_view classId = {});

// The fee reminder for the clipboard, in the current language.
std::string feeReminderText(const DataSet& data, const Student& student);

}  // namespace tessaro
