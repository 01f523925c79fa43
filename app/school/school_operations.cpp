/*
 * Adds, edits and removes classes and teachers in the data set behind DataService. The operations
 * that can refuse throw UserError before their first write, so a refused call leaves the data as
 * it was. Removing a teacher refuses nobody; it chooses between deleting and deactivating. Once
 * the data is changed, the document concerned is touched. The save calls return a reference to the
 * stored record, not to the candidate.
 */
#include "app/school/school_operations.h"

#include <algorithm>

#include "app/data/text.h"
#include "app/school/classes.h"

namespace tessaro {

ClassGroup& saveClass(DataService& service, const ClassGroup& candidate) {
    DataSet& data = service.data();
    if (trimText(candidate.name).empty()) throw UserError("Enter the class name.");
    if (candidate.monthlyFee < 0) throw UserError("The fee cannot be negative.");
    const std::string label = classLabel(candidate);
    const std::string lowerLabel = toLowerText(label);
    // The whole label is compared, in lower case. The id test lets an edit keep its own label,
    // which would otherwise clash with the stored record it is about to replace.
    for (const auto& [id, other] : data.classes) {
        if (id != candidate.id && toLowerText(classLabel(other)) == lowerLabel) {
            throw UserError("{name} already exists.", {{"name", label}});
        }
    }
    // Only a candidate that passed every check reaches the map; an edit replaces the stored record in place.
    ClassGroup accepted = candidate;
    accepted.subjects = normaliseSubjects(candidate.subjects);
    ClassGroup& stored = data.classes.put(candidate.id, std::move(accepted));
    service.touch(DocRef::of(DocRef::Kind::classes));
    return stored;
}

void deleteClass(DataService& service, const ClassGroup& group) {
    DataSet& data = service.data();
    // Inactive students do not hold a class back, and their classId is left as it is when the
    // class goes.
    const auto n = std::count_if(data.students.begin(), data.students.end(), [&](const auto& entry) {
        return entry.second.active && entry.second.classId == group.id;
    });
    if (n >= 1) {
        throw UserError("{name} still has {n} students. Move them to another class first.",
                        {{"name", classLabel(group)}, {"n", static_cast<std::int64_t>(n)}});
    }
    // A copy: `group` may be the stored record that goes now.
    const std::string id = group.id;
    data.classes.erase(id);
    service.touch(DocRef::of(DocRef::Kind::classes));
}

StaffMember& saveTeacher(DataService& service, const StaffMember& candidate) {
    if (trimText(candidate.name).empty()) throw UserError("Enter a name.");
    StaffMember& stored = service.data().staff.put(candidate.id, candidate);
    service.touch(DocRef::of(DocRef::Kind::staff));
    return stored;
}

TeacherRemoval removeTeacher(DataService& service, const std::string& staffId) {
    DataSet& data = service.data();
    const bool teachesClass = std::any_of(data.classes.begin(), data.classes.end(), [&](const auto& entry) {
        return entry.second.teacherId == staffId;
    });
    const bool soldSomething = std::any_of(data.sales.begin(), data.sales.end(), [&](const Sale& sale) {
        return std::any_of(sale.lines.begin(), sale.lines.end(),
                           [&](const SaleLine& line) { return line.staffId == staffId; });
    });
    TeacherRemoval removal = TeacherRemoval::deleted;
    // Deleting a member whom a class or a sale line names would leave that id pointing at nobody,
    // so a single reference is enough to keep the record.
    if (teachesClass || soldSomething) {
        // The id may name no member at all: only classes and sales have been searched so far.
        if (StaffMember* member = data.staff.find(staffId)) member->active = false;
        removal = TeacherRemoval::madeInactive;
    } else {
        data.staff.erase(staffId);
    }
    service.touch(DocRef::of(DocRef::Kind::staff));
    return removal;
}

}  // namespace tessaro
