// The students-and-fees operations of DataService.
#include <algorithm>

#include "app/data/data_service.h"
#include "app/data/text.h"
#include "app/students/fee_money.h"
#include "app/students/fee_plan.h"

namespace tessaro {

// Adds or replaces a student by id. Everything comes from the caller's copy except the balance and
// an existing number, which the stored record decides.
DataService::SavedStudent DataService::saveStudent(const Student& student) {
    if (trimText(student.name).empty()) throw UserError("Enter a name.");
    Student record = student;
    const Student* stored = data_.students.find(student.id);
    if (stored != nullptr) {
        // The editor's copy may be older than the stored record: a payment may have moved the balance, or a
        // first save that failed to write may already have numbered the student.
        record.balance = stored->balance;
        if (!stored->number.empty()) record.number = stored->number;
    }
    // Read before the number is assigned, because afterwards the record no longer shows that it
    // came without one.
    const bool numbered = record.number.empty();
    assignStudentNumber(record);
    const std::string id = record.id;  // not record.id: the record is moved into the call
    Student& saved = data_.students.put(id, std::move(record));
    // The second value says whether the student is new, the third whether this call had to give a
    // number.
    return SavedStudent{saved, stored == nullptr, numbered};
}

// Returns false for an unknown id and throws when the student must stay. Only a student with a
// zero balance and no charge or entry can be erased.
bool DataService::deleteStudent(const std::string& studentId) {
    const Student* student = data_.students.find(studentId);
    if (student == nullptr) return false;
    // A balance on either side of zero blocks the deletion: money owed by the student as well as
    // money paid in advance.
    if (student->balance != 0)
        throw UserError("{name} still has a balance. Settle it first.", {{"name", student->name}});
    // A zero balance is not enough. A student charged 500 who paid 500 is settled, but the charge
    // and the entry still refer to this id.
    const bool charged = std::any_of(data_.charges.begin(), data_.charges.end(),
                                     [&](const FeeCharge& charge) { return charge.studentId == studentId; });
    const bool paid = std::any_of(data_.entries.begin(), data_.entries.end(),
                                  [&](const AccountEntry& entry) { return entry.partyId == studentId; });
    if (charged || paid) {
        throw UserError("{name} has fee records. Mark the student as left instead.",
                        {{"name", student->name}});
    }
    data_.students.erase(studentId);
    return true;
}

const AccountEntry& DataService::recordStudentPayment(Student& student, std::int64_t amount, PayMethod method,
                                                      const std::string& note, const std::string& entryId) {
    // A repeated id returns the entry already made, before any other check, so a retry does not
    // lower the balance twice. An empty id matches nothing.
    for (const AccountEntry& entry : data_.entries) {
        if (entry.id == entryId && !entryId.empty()) return entry;
    }
    if (amount < 1) throw UserError("Enter an amount more than zero.");
    if (method == PayMethod::credit) throw UserError("Choose how the customer paid.");
    // Worked out before anything is stored, so a refusal here leaves the balance and the entries
    // as they were. Paying more than is owed is allowed: a balance of 500 less 700 becomes -200.
    const std::int64_t balance = subtractMoney(student.balance, amount);
    AccountEntry entry;
    entry.id = entryId.empty() ? newId() : entryId;
    entry.party = std::string(kPartyCustomer);
    entry.partyId = student.id;
    entry.partyName = student.name;
    entry.amount = amount;
    entry.method = method;
    entry.time = now();
    entry.note = note;
    student.balance = balance;
    data_.entries.push_back(std::move(entry));
    return data_.entries.back();
}

const FeeCharge& DataService::addCharge(Student& student, const std::vector<FeeLine>& lines,
                                        const std::string& month, const std::string& note,
                                        const std::string& chargeId) {
    // As with payments, a known id returns the existing charge and the balance does not move
    // again.
    for (const FeeCharge& charge : data_.charges) {
        if (charge.id == chargeId && !chargeId.empty()) return charge;
    }
    std::vector<FeeLine> kept;
    // Zero lines are dropped first, so 500 and 0 make a charge of one line, while zeros alone are
    // refused as empty.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const FeeLine& l) { return l.amount != 0; });
    if (kept.empty()) throw UserError("Add at least one fee.");
    if (std::any_of(kept.begin(), kept.end(), [](const FeeLine& l) { return l.amount < 0; })) {
        throw UserError("Fees cannot be negative.");
    }
    // A student gets at most one charge for a named month; charges without a month are not
    // limited.
    if (!month.empty() && hasMonthCharge(data_, student.id, month)) {
        throw UserError("{name} already has fees for {month}.", {{"name", student.name}, {"month", month}});
    }
    std::int64_t total = 0;
    // Summed before `kept` is moved into the charge. Lines of 500 and 250 on a balance of 100 give
    // a total of 750 and a new balance of 850, and both sums are checked before the student
    // changes.
    for (const FeeLine& line : kept) total = addMoney(total, line.amount);
    const std::int64_t balance = addMoney(student.balance, total);

    FeeCharge charge(student.id, month, std::move(kept), now(), note);
    // The caller's id must be the stored one, or the search above could not recognise a retry.
    if (!chargeId.empty()) charge.id = chargeId;
    student.balance = balance;
    data_.charges.push_back(std::move(charge));
    return data_.charges.back();
}

bool DataService::removeCharge(const std::string& chargeId) {
    const auto found = std::find_if(data_.charges.begin(), data_.charges.end(),
                                    [&](const FeeCharge& charge) { return charge.id == chargeId; });
    if (found == data_.charges.end()) return false;
    Student* student = data_.students.find(found->studentId);
    // Done before the erase, which ends the life of the charge that total() reads. Payments stay:
    // a student charged 500 who paid 500 goes from 0 to -500. If the student is gone, the charge
    // is still removed.
    if (student != nullptr) student->balance = subtractMoney(student->balance, found->total());
    data_.charges.erase(found);
    return true;
}

// Plans the whole month first and then makes the planned charges through addCharge. Students
// already charged for the month are not in the plan, so a second run makes only what is still
// lacking.
std::vector<const FeeCharge*> DataService::chargeMonth(const std::string& month,
                                                       const std::vector<std::string>& classIds,
                                                       const std::vector<FeeLine>& extraLines, bool tuition,
                                                       const std::string& tuitionLabel) {
    if (!isMonthKey(month)) throw UserError("Choose the month.");
    const MonthPlan plan = planMonth(data_, month, classIds, extraLines, tuition, tuitionLabel);
    // Every check before the first charge, so a refused run changes nothing.
    if (plan.tooLarge) throw UserError(std::string(kAmountTooLarge));
    // The sums are thrown away: the call is made only for its refusal when a new balance would not
    // fit.
    for (const PlannedCharge& planned : plan.charges) addMoney(planned.student->balance, planned.total);

    std::vector<const FeeCharge*> made;
    made.reserve(plan.charges.size());
    for (const PlannedCharge& planned : plan.charges) {
        // The plan holds students as const, so the record to change is found again by id in the
        // same data.
        Student* student = data_.students.find(planned.student->id);
        made.push_back(&addCharge(*student, planned.lines, month));
    }
    return made;
}

}  // namespace tessaro
