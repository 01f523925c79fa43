#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/state/app_state.h"
#include "app/students/student_operations.h"

namespace tessaro {

// The app state's operations of students and fees. Each runs its checked operation and commits: a refusal
// changes nothing; a failed write keeps the change and throws WriteOwed. A record id made by the caller once
// (a dialog keeps it while open) makes a retry find the record already made: nothing is added twice and the
// documents are written again.

Student& saveStudent(AppState& app, const Student& student);
void deleteStudent(AppState& app, const std::string& studentId);
// The student is looked up by id when the operation runs, so a form kept open across a restore or another
// screen's change acts on the record as it is now; a student no longer there is refused with a UserError.
const AccountEntry& collectStudentPayment(AppState& app, const std::string& studentId, std::int64_t amount,
                                          PayMethod method, const std::string& note,
                                          const std::string& entryId);
// A single charge without a month.
const FeeCharge& addFees(AppState& app, const std::string& studentId, const std::vector<FeeLine>& lines,
                         const std::string& note, const std::string& chargeId);
void removeCharge(AppState& app, const std::string& chargeId);
// Charges the month to the classes' active students with the tuition label translated now. The charges made
// by this call.
std::vector<const FeeCharge*> chargeMonth(AppState& app, const std::string& month,
                                          const std::vector<std::string>& classIds,
                                          const std::vector<FeeLine>& extraLines, bool tuition);
// The charges of a plan worked out off the thread of the screens (chargePlannedMonth). The charges made.
std::vector<const FeeCharge*> chargePlannedMonth(AppState& app, const std::string& month,
                                                 const MonthPlan& plan);

}  // namespace tessaro
