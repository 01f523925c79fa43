/*
 * Runs each change to classes and teachers on the data service first and commits it second, so a
 * refused change throws before the commit and never reaches it.
 */
#include "app/state/school_operations.h"
#include "app/state/store_access.h"

namespace tessaro {

ClassGroup& saveClass(AppState& app, const ClassGroup& candidate) {
    ClassGroup& stored = saveClass(serviceOf(app), candidate);
    app.commit();
    return stored;
}

void deleteClass(AppState& app, const ClassGroup& group) {
    deleteClass(serviceOf(app), group);
    app.commit();
}

StaffMember& saveTeacher(AppState& app, const StaffMember& candidate) {
    StaffMember& stored = saveTeacher(serviceOf(app), candidate);
    app.commit();
    return stored;
}

TeacherRemoval removeTeacher(AppState& app, const StaffMember& member) {
    // The id is passed as a copy, so it stays readable even if `member` is the stored record being
    // removed.
    const TeacherRemoval removal = removeTeacher(serviceOf(app), std::string(member.id));
    app.commit();
    return removal;
}

}  // namespace tessaro
