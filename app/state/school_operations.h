#pragma once

#include "app/school/school_operations.h"
#include "app/state/app_state.h"

namespace tessaro {

// The app state's operations of the school setup. Each runs its checked operation and commits: a refusal
// changes nothing; a failed write keeps the change and throws WriteOwed.

ClassGroup& saveClass(AppState& app, const ClassGroup& candidate);
void deleteClass(AppState& app, const ClassGroup& group);
StaffMember& saveTeacher(AppState& app, const StaffMember& candidate);
TeacherRemoval removeTeacher(AppState& app, const StaffMember& member);

}  // namespace tessaro
