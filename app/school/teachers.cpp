/*
 * Turns staff records into what the teacher editor and the teacher list show, and the editor's
 * fields back into a record. An edit goes from teacherFormFor through the form to
 * teacherCandidate, and nothing here writes to the data set. The list is built by teacherRows,
 * which takes each second line from teacherSubtitle.
 */
#include "app/school/teachers.h"

#include "app/data/text.h"
#include "app/school/teacher_palette.h"
#include "app/shell/languages.h"
#include "app/shell/translate.h"

namespace tessaro {

StaffMember newTeacherDraft(const DataSet& data) {
    // With 10 members stored the next colour is 10 % 8 = 2.
    return StaffMember("", static_cast<std::int64_t>(data.staff.size() % 8));
}

TeacherForm teacherFormFor(const StaffMember& member) {
    return TeacherForm{member.name, member.phone, member.title, member.regNo, member.color};
}

StaffMember teacherCandidate(const StaffMember& working, const TeacherForm& form) {
    // Starting from the whole working copy keeps what the form does not show, such as the id, so
    // that saving replaces the same record.
    StaffMember candidate = working;
    candidate.name = std::string(trimText(form.name));
    candidate.phone = std::string(trimText(form.phone));
    candidate.title = std::string(trimText(form.title));
    candidate.regNo = std::string(trimText(form.regNo));
    candidate.color = form.color;
    return candidate;
}

std::vector<const ClassGroup*> classesTaughtBy(const DataSet& data, const std::string& staffId) {
    std::vector<const ClassGroup*> taught;
    // Filtering the sorted list keeps its order. The result points to the classes and holds no
    // copies of them.
    for (const ClassGroup* group : data.classesSorted()) {
        if (group->teacherId == staffId) taught.push_back(group);
    }
    return taught;
}

std::string teacherSubtitle(const DataSet& data, const StaffMember& member) {
    // Empty fields add no part, so the joined line has no stray separators.
    std::vector<std::string> parts;
    if (!member.title.empty()) parts.push_back(isolateUserText(member.title));
    if (!member.regNo.empty()) parts.push_back(isolateUserText(member.regNo));
    for (const ClassGroup* group : classesTaughtBy(data, member.id)) {
        parts.push_back(
            l10n::tr("Class teacher of {class}", {{"class", isolateUserText(classLabel(*group))}}));
    }
    if (!member.phone.empty()) parts.push_back(isolateLtr(member.phone));
    return joinTexts(parts, kMiddleDot);
}

std::vector<TeacherRow> teacherRows(const DataSet& data) {
    std::vector<TeacherRow> rows;
    for (const StaffMember* member : data.activeStaffSorted()) {
        rows.push_back(TeacherRow{member, nameInitial(member->name), TeacherPalette::indexOf(member->color),
                                  teacherSubtitle(data, *member)});
    }
    return rows;
}

}  // namespace tessaro
