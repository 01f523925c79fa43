#include "app/students/student_operations.h"

#include <algorithm>
#include <stdexcept>

#include "app/data/text.h"
#include "app/students/fee_money.h"
#include "app/students/fee_plan.h"

namespace tessaro {

SavedStudent saveStudent(DataService& service, const Student& student) {
    DataSet& data = service.data();
    if (trimText(student.name).empty()) throw UserError("Enter a name.");
    Student record = student;
    const Student* stored = data.students.find(student.id);
    if (stored != nullptr) {
        // The editor's copy may be older than the stored record: a payment may have moved the balance, or a
        // first save that failed to write may already have numbered the student.
        record.balance = stored->balance;
        if (!stored->number.empty()) record.number = stored->number;
    }
    const bool numbered = record.number.empty();
    service.assignStudentNumber(record);
    const std::string id = record.id;  // not record.id: the record is moved into the call
    Student& saved = data.students.put(id, std::move(record));
    service.touch(DocRef::of(DocRef::Kind::students));
    // The caller's copy of a new student has no number even when an earlier, failed attempt gave the stored
    // record one; that number must still reach counters.json.
    if (numbered || student.number.empty()) service.touch(DocRef::of(DocRef::Kind::counters));
    return SavedStudent{saved, stored == nullptr, numbered};
}

bool deleteStudent(DataService& service, const std::string& studentId) {
    DataSet& data = service.data();
    const Student* student = data.students.find(studentId);
    if (student == nullptr) {
        // Written all the same, so that a retry after a failed write still writes.
        service.touch(DocRef::of(DocRef::Kind::students));
        return false;
    }
    if (student->balance != 0)
        throw UserError("{name} still has a balance. Settle it first.", {{"name", student->name}});
    const bool charged = std::any_of(data.charges.begin(), data.charges.end(),
                                     [&](const FeeCharge& charge) { return charge.studentId == studentId; });
    const bool paid = std::any_of(data.entries.begin(), data.entries.end(),
                                  [&](const AccountEntry& entry) { return entry.partyId == studentId; });
    if (charged || paid) {
        throw UserError("{name} has fee records. Mark the student as left instead.",
                        {{"name", student->name}});
    }
    data.students.erase(studentId);
    service.touch(DocRef::of(DocRef::Kind::students));
    return true;
}

const AccountEntry& recordStudentPayment(DataService& service, Student& student, std::int64_t amount,
                                         PayMethod method, const std::string& note,
                                         const std::string& entryId) {
    DataSet& data = service.data();
    const auto touchPayment = [&service](const AccountEntry& entry) {
        service.touch(DocRef::of(DocRef::Kind::students));
        service.touch(DocRef::entriesYear(entry.time));
    };
    // Only a payment made again under its id looks for itself: a walk over a year of entries cost more than
    // the rest of the payment.
    if (!entryId.empty()) {
        for (const AccountEntry& entry : data.entries) {
            if (entry.id == entryId) {
                touchPayment(entry);
                return entry;
            }
        }
    }
    if (amount < 1) throw UserError("Enter an amount more than zero.");
    if (method == PayMethod::credit) throw UserError("Choose how the customer paid.");
    const std::int64_t balance = subtractMoney(student.balance, amount);
    AccountEntry entry;
    entry.id = entryId.empty() ? newId() : entryId;
    entry.party = std::string(kPartyCustomer);
    entry.partyId = student.id;
    entry.partyName = student.name;
    entry.amount = amount;
    entry.method = method;
    entry.time = service.now();
    entry.note = note;
    student.balance = balance;
    data.entries.push_back(std::move(entry));
    touchPayment(data.entries.back());
    return data.entries.back();
}

const FeeCharge& addCharge(DataService& service, Student& student, const std::vector<FeeLine>& lines,
                           const std::string& month, const std::string& note, const std::string& chargeId) {
    DataSet& data = service.data();
    const auto touchCharge = [&service] {
        service.touch(DocRef::of(DocRef::Kind::charges));
        service.touch(DocRef::of(DocRef::Kind::students));
    };
    if (!chargeId.empty()) {
        for (const FeeCharge& charge : data.charges) {
            if (charge.id == chargeId) {
                touchCharge();
                return charge;
            }
        }
    }
    std::vector<FeeLine> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const FeeLine& l) { return l.amount != 0; });
    if (kept.empty()) throw UserError("Add at least one fee.");
    if (std::any_of(kept.begin(), kept.end(), [](const FeeLine& l) { return l.amount < 0; })) {
        throw UserError("Fees cannot be negative.");
    }
    if (!month.empty() && hasMonthCharge(data, student.id, month)) {
        throw UserError("{name} already has fees for {month}.", {{"name", student.name}, {"month", month}});
    }
    std::int64_t total = 0;
    for (const FeeLine& line : kept) total = addMoney(total, line.amount);
    const std::int64_t balance = addMoney(student.balance, total);

    FeeCharge charge(student.id, month, std::move(kept), service.now(), note);
    if (!chargeId.empty()) charge.id = chargeId;
    student.balance = balance;
    data.charges.push_back(std::move(charge));
    touchCharge();
    return data.charges.back();
}

bool removeCharge(DataService& service, const std::string& chargeId) {
    DataSet& data = service.data();
    const auto found = std::find_if(data.charges.begin(), data.charges.end(),
                                    [&](const FeeCharge& charge) { return charge.id == chargeId; });
    bool removed = false;
    if (found != data.charges.end()) {
        Student* student = data.students.find(found->studentId);
        if (student != nullptr) student->balance = subtractMoney(student->balance, found->total());
        data.charges.erase(found);
        removed = true;
    }
    // Written also when the charge was gone already, so that a retry still writes.
    service.touch(DocRef::of(DocRef::Kind::charges));
    service.touch(DocRef::of(DocRef::Kind::students));
    return removed;
}

std::vector<const FeeCharge*> chargeMonth(DataService& service, const std::string& month,
                                          const std::vector<std::string>& classIds,
                                          const std::vector<FeeLine>& extraLines, bool tuition,
                                          const std::string& tuitionLabel) {
    if (!isMonthKey(month)) throw UserError("Choose the month.");
    return chargePlannedMonth(service, month,
                              planMonth(service.data(), month, classIds, extraLines, tuition, tuitionLabel));
}

std::vector<const FeeCharge*> chargePlannedMonth(DataService& service, const std::string& month,
                                                 const MonthPlan& plan) {
    DataSet& data = service.data();
    if (!isMonthKey(month)) throw UserError("Choose the month.");
    // Every check before the first charge, so a refused run changes nothing.
    if (plan.tooLarge) throw UserError(std::string(kAmountTooLarge));
    std::vector<Student*> students;
    students.reserve(plan.charges.size());
    for (const PlannedCharge& planned : plan.charges) {
        Student* student = data.students.find(planned.student->id);
        if (student == nullptr) throw std::logic_error("a planned student is no longer in the data");
        addMoney(student->balance, planned.total);
        students.push_back(student);
    }

    // The plan holds only students without a charge for the month and only lines above zero, so each
    // charge is made as addCharge would make it, without its searches of every charge for each student.
    std::vector<const FeeCharge*> made;
    made.reserve(plan.charges.size());
    for (std::size_t i = 0; i < plan.charges.size(); ++i) {
        Student* student = students[i];
        student->balance = addMoney(student->balance, plan.charges[i].total);
        data.charges.emplace_back(student->id, month, plan.charges[i].lines, service.now(), "");
        made.push_back(&data.charges.back());
    }
    const bool monthCharged =
        !made.empty() || std::any_of(data.charges.begin(), data.charges.end(),
                                     [&](const FeeCharge& charge) { return charge.month == month; });
    if (monthCharged) {
        service.touch(DocRef::of(DocRef::Kind::charges));
        service.touch(DocRef::of(DocRef::Kind::students));
    }
    return made;
}

}  // namespace tessaro
