#include "app/state/school_operations.h"

namespace tessaro {

ClassGroup& saveClass(AppState& app, const ClassGroup& candidate) {
    ClassGroup& stored = saveClass(app.service(), candidate);
    app.commit(Change::classes);
    return stored;
}

void deleteClass(AppState& app, const ClassGroup& group) {
    deleteClass(app.service(), group);
    app.commit(Change::classes);
}

StaffMember& saveTeacher(AppState& app, const StaffMember& candidate) {
    StaffMember& stored = saveTeacher(app.service(), candidate);
    app.commit(Change::staff);
    return stored;
}

TeacherRemoval removeTeacher(AppState& app, const StaffMember& member) {
    const TeacherRemoval removal = removeTeacher(app.service(), std::string(member.id));
    app.commit(Change::staff);
    return removal;
}

}  // namespace tessaro
