// DataService operations of the school setup: classes and teachers.
#include <algorithm>

#include "app/data/data_service.h"
#include "app/data/text.h"
#include "app/school/classes.h"

namespace tessaro {

ClassGroup& DataService::saveClass(const ClassGroup& candidate) {
    if (trimText(candidate.name).empty()) throw UserError("Enter the class name.");
    if (candidate.monthlyFee < 0) throw UserError("The fee cannot be negative.");
    const std::string label = classLabel(candidate);
    const std::string lowerLabel = toLowerText(label);
    // Skipping the candidate's own id lets an edited class keep its label. Other classes are
    // compared by whole label in lower case, so a label that differs only in case is refused too.
    for (const auto& [id, other] : data_.classes) {
        if (id != candidate.id && toLowerText(classLabel(other)) == lowerLabel) {
            throw UserError("{name} already exists.", {{"name", label}});
        }
    }
    // Only a candidate that passed every check reaches the map; an edit replaces the stored record in place.
    ClassGroup accepted = candidate;
    // The form's list arrives as edited, so blanks and exact repeats are removed here, whichever
    // caller built the candidate.
    accepted.subjects = normaliseSubjects(candidate.subjects);
    return data_.classes.put(candidate.id, std::move(accepted));
}

void DataService::deleteClass(const ClassGroup& group) {
    // Only active students block the removal. Inactive ones may still carry this class id
    // afterwards, so code that looks up a student's class has to cope with finding none.
    const auto n = std::count_if(data_.students.begin(), data_.students.end(), [&](const auto& entry) {
        return entry.second.active && entry.second.classId == group.id;
    });
    if (n >= 1) {
        throw UserError("{name} still has {n} students. Move them to another class first.",
                        {{"name", classLabel(group)}, {"n", static_cast<std::int64_t>(n)}});
    }
    data_.classes.erase(group.id);
}

StaffMember& DataService::saveTeacher(const StaffMember& candidate) {
    if (trimText(candidate.name).empty()) throw UserError("Enter a name.");
    return data_.staff.put(candidate.id, candidate);
}

// A teacher is erased only when no class and no sale line refers to the id. Otherwise the record
// stays and is marked inactive, so that those references still lead to a name. The result tells
// the caller which of the two happened.
DataService::TeacherRemoval DataService::removeTeacher(const std::string& staffId) {
    const bool teachesClass = std::any_of(data_.classes.begin(), data_.classes.end(), [&](const auto& entry) {
        return entry.second.teacherId == staffId;
    });
    // One matching line in one sale is enough, and any_of stops there.
    const bool soldSomething = std::any_of(data_.sales.begin(), data_.sales.end(), [&](const Sale& sale) {
        return std::any_of(sale.lines.begin(), sale.lines.end(),
                           [&](const SaleLine& line) { return line.staffId == staffId; });
    });
    if (teachesClass || soldSomething) {
        if (StaffMember* member = data_.staff.find(staffId)) member->active = false;
        return TeacherRemoval::madeInactive;
    }
    data_.staff.erase(staffId);
    return TeacherRemoval::deleted;
}

}  // namespace tessaro
