#pragma once

#include <string>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

// ---- The teacher editor's rules.

// A new staff member: empty texts, rates 0, active, a new id, and the colour after the staff map's size
// (inactive members included) modulo 8.
StaffMember newTeacherDraft(const DataSet& data);

// The texts of the teacher editor's fields and the chosen colour.
struct TeacherForm {
    std::string name;
    std::string phone;
    std::string title;  // "Subject or role"
    std::string regNo;  // "Qualification"
    std::int64_t color = 0;
};

TeacherForm teacherFormFor(const StaffMember& member);

// The record to save: the working copy with the four texts trimmed and the chosen colour. Saving it through
// saveTeacher leaves a stored member untouched when the name is refused.
StaffMember teacherCandidate(const StaffMember& working, const TeacherForm& form);

// ---- The rows of the Teachers tab.

// The classes whose teacher is this member, in display order.
std::vector<const ClassGroup*> classesTaughtBy(const DataSet& data, const std::string& staffId);

// The row's second line: title, qualification, "Class teacher of {class}" for each class taught, then the
// phone kept left to right; the parts that apply, joined by " · ". Translated.
std::string teacherSubtitle(const DataSet& data, const StaffMember& member);

struct TeacherRow {
    const StaffMember* member = nullptr;
    std::string initial;  // nameInitial of the name
    int colorIndex = 0;   // into TeacherPalette
    std::string subtitle;
};
// One row per active member, by name ignoring case.
std::vector<TeacherRow> teacherRows(const DataSet& data);

}  // namespace tessaro
