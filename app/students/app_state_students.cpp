// The students-and-fees operations of AppState.
#include <algorithm>

#include "app/shell/app_state.h"

namespace tessaro {

// Stores the student, notifies, then writes. Listeners therefore see the change in memory before
// its document is written.
Student& AppState::saveStudent(const Student& student) {
    const DataService::SavedStudent saved = service().saveStudent(student);
    notifyListeners();
    writeStudents();
    // The caller's copy of a new student has no number even when an earlier, failed attempt gave the stored
    // record one; that number must still reach counters.json.
    if (saved.numbered || student.number.empty()) writeCounters();
    return saved.student;
}

void AppState::deleteStudent(const std::string& studentId) {
    // The service's result is ignored: an id that is not found still notifies and writes the
    // students again.
    service().deleteStudent(studentId);
    notifyListeners();
    writeStudents();
}

const AccountEntry& AppState::collectStudentPayment(Student& student, std::int64_t amount, PayMethod method,
                                                    const std::string& note, const std::string& entryId) {
    const AccountEntry& entry = service().recordStudentPayment(student, amount, method, note, entryId);
    notifyListeners();
    writeStudents();
    // The year comes from the entry, not from the clock. A retry that finds an entry made on 31
    // December writes that entry's year again, even when it runs on 1 January.
    writeEntriesYear(entry.time);
    return entry;
}

const FeeCharge& AppState::addFees(Student& student, const std::vector<FeeLine>& lines,
                                   const std::string& note, const std::string& chargeId) {
    const FeeCharge& charge = service().addCharge(student, lines, "", note, chargeId);
    notifyListeners();
    // A charge also moves the student's balance, so both documents must be written to agree.
    writeCharges();
    writeStudents();
    return charge;
}

void AppState::removeCharge(const std::string& chargeId) {
    service().removeCharge(chargeId);
    notifyListeners();
    writeCharges();
    writeStudents();
}

std::vector<const FeeCharge*> AppState::chargeMonth(const std::string& month,
                                                    const std::vector<std::string>& classIds,
                                                    const std::vector<FeeLine>& extraLines, bool tuition) {
    std::vector<const FeeCharge*> made =
        service().chargeMonth(month, classIds, extraLines, tuition, l10n::tr("Tuition fee"));
    notifyListeners();
    // Looks at the stored charges rather than at `made`. When a first run charged the month but
    // its write failed, the retry makes no new charges and `made` is empty, yet both documents
    // must still be written.
    const bool monthCharged = std::any_of(data_->charges.begin(), data_->charges.end(),
                                          [&](const FeeCharge& charge) { return charge.month == month; });
    if (monthCharged) {
        writeCharges();
        writeStudents();
    }
    return made;
}

}  // namespace tessaro
