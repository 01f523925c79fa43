#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/data/data_service.h"
#include "app/data/ids.h"
#include "app/students/fee_plan.h"

namespace tessaro {

// The students-and-fees operations. Each checks before anything changes, then changes the data and touches
// the documents it changed. An operation that makes a record takes (or makes) the record's id and does
// nothing more when a record with that id already exists, so a retry after a failed write writes again
// without adding again. The Student& arguments are records of the data set.

struct SavedStudent {
    Student& student;  // the stored record
    bool added;        // the id was not in the students map before
    bool numbered;     // a student number was given now
};
// Stores the student under its id (a new id goes last). A stored record keeps its number and balance, which
// the editor never changes; an empty number gets the next student number. Touches customers.json, and
// counters.json when the caller's copy had no number (numbered now, or by an earlier attempt of the same
// save).
SavedStudent saveStudent(DataService& service, const Student& student);
// Removes a student added by mistake: refused while the balance is not zero or any fee record names the
// student. An unknown id changes nothing; the result tells whether a student was removed. Touches
// customers.json.
bool deleteStudent(DataService& service, const std::string& studentId);

// A payment into the student's account: lowers the balance and appends the entry. An entry with `entryId`
// already recorded is returned as it is; without an id the entry gets a new one. Touches customers.json, then
// the entries of the entry's year.
const AccountEntry& recordStudentPayment(DataService& service, Student& student, std::int64_t amount,
                                         PayMethod method, const std::string& note,
                                         const std::string& entryId = {});
// Charges the non-zero lines to the student and raises the balance; a month is charged once per student. A
// charge with `chargeId` already made is returned as it is; without an id the charge gets a new one. Touches
// charges.json, then customers.json.
const FeeCharge& addCharge(DataService& service, Student& student, const std::vector<FeeLine>& lines,
                           const std::string& month, const std::string& note = "",
                           const std::string& chargeId = {});
// Removes the charge and takes its total off its student's balance; an unknown id changes nothing. Touches
// charges.json, then customers.json (also when the charge was gone already, so a retry still writes).
bool removeCharge(DataService& service, const std::string& chargeId);
// Charges the month to the active students of the classes as the month plan lays it out (students already
// charged for the month are skipped). Touches charges.json, then customers.json, whenever the month has
// charges (so a run retried after a failed write, which finds everyone charged, still writes them). The
// charges made, in the order made.
std::vector<const FeeCharge*> chargeMonth(DataService& service, const std::string& month,
                                          const std::vector<std::string>& classIds,
                                          const std::vector<FeeLine>& extraLines, bool tuition,
                                          const std::string& tuitionLabel);
// The second half of chargeMonth: makes the charges of `plan`, worked out for `month` over this data or over
// its monthPlanCopy with no student, class or charge changed since (the caller plans again otherwise). The
// plan's students are found here by id. Refuses, changing nothing, a bad month or money that does not fit.
std::vector<const FeeCharge*> chargePlannedMonth(DataService& service, const std::string& month,
                                                 const MonthPlan& plan);

}  // namespace tessaro
