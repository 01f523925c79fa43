#pragma once

#include <string>

#include "app/data/data_service.h"

namespace tessaro {

// The school setup's operations: classes and teachers. Each checks before anything changes, then changes the
// data and touches the document it changed.

// Checks a class (name, fee, display name unique ignoring case), then stores it under its id with its
// subjects trimmed, without empty ones and exact repeats. Returns the stored class, which is the record an
// edit replaced in place. Touches classes.json.
ClassGroup& saveClass(DataService& service, const ClassGroup& candidate);
// Removes a class that no active student is in. Touches classes.json.
void deleteClass(DataService& service, const ClassGroup& group);

// Checks the name and stores the member under its id (adding or replacing in place). Touches staff.json.
StaffMember& saveTeacher(DataService& service, const StaffMember& candidate);
enum class TeacherRemoval { deleted, madeInactive };
// A member still named by a class or a loaded sale stays, inactive; anyone else is deleted. Touches
// staff.json.
TeacherRemoval removeTeacher(DataService& service, const std::string& staffId);

}  // namespace tessaro
