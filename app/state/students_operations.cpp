/*
 * Runs student and fee changes on the data service and commits each one before returning its
 * result. Operations on one student take an id and resolve it to the stored record at the last
 * moment, so the balance that moves is the current one. An exception from the lookup or the
 * operation skips the commit.
 */
#include "app/state/students_operations.h"
#include "app/state/store_access.h"

#include "app/data/user_error.h"

namespace tessaro {
namespace {

// Never returns null: a missing id becomes a refusal the user can read, so callers may use the
// result directly.
Student& storedStudent(AppState& app, const std::string& studentId) {
    Student* student = mutableData(app).students.find(studentId);
    // A restore or another screen has removed the record the caller opened with.
    if (student == nullptr) throw UserError("This student is no longer in the list.");
    return *student;
}

}  // namespace

Student& saveStudent(AppState& app, const Student& student) {
    Student& stored = saveStudent(serviceOf(app), student).student;
    app.commit();
    return stored;
}

void deleteStudent(AppState& app, const std::string& studentId) {
    // A copy: the id may belong to the record that goes.
    deleteStudent(serviceOf(app), std::string(studentId));
    app.commit();
}

const AccountEntry& collectStudentPayment(AppState& app, const std::string& studentId, std::int64_t amount,
                                          PayMethod method, const std::string& note,
                                          const std::string& entryId) {
    const AccountEntry& entry =
        recordStudentPayment(serviceOf(app), storedStudent(app, studentId), amount, method, note, entryId);
    app.commit();
    return entry;
}

const FeeCharge& addFees(AppState& app, const std::string& studentId, const std::vector<FeeLine>& lines,
                         const std::string& note, const std::string& chargeId) {
    // The empty argument is the month: these fees belong to none.
    const FeeCharge& charge =
        addCharge(serviceOf(app), storedStudent(app, studentId), lines, "", note, chargeId);
    app.commit();
    return charge;
}

void removeCharge(AppState& app, const std::string& chargeId) {
    // The id is copied because the caller's string may sit inside the charge being erased.
    removeCharge(serviceOf(app), std::string(chargeId));
    app.commit();
}

std::vector<const FeeCharge*> chargeMonth(AppState& app, const std::string& month,
                                          const std::vector<std::string>& classIds,
                                          const std::vector<FeeLine>& extraLines, bool tuition) {
    // The label is translated here and stored in the fee lines, so later language changes do not
    // alter charges already made.
    std::vector<const FeeCharge*> made =
        chargeMonth(serviceOf(app), month, classIds, extraLines, tuition, l10n::tr("Tuition fee"));
    app.commit();
    return made;
}

std::vector<const FeeCharge*> chargePlannedMonth(AppState& app, const std::string& month,
                                                 const MonthPlan& plan) {
    // No label is passed, since planMonth has already put it into the plan's lines.
    std::vector<const FeeCharge*> made = chargePlannedMonth(serviceOf(app), month, plan);
    app.commit();
    return made;
}

}  // namespace tessaro
