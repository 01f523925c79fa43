/*
 * Builds the school's records, passes them to and from stored JSON, and works out a few values
 * from them. Each toJson and fromJson hands over to toTree and fromTree, so keys and reading rules
 * belong to the field tables, not to this code. The public constructors pass their texts through
 * `valid`, while fromJson starts from the private empty constructor and lets the table fill the
 * members.
 */
#include "app/data/school_records.h"

#include "app/data/ids.h"
#include "app/data/numbers.h"
#include "app/data/record_fields.h"
#include "app/data/record_tree.h"
#include "app/data/text.h"

namespace tessaro {

using fields::valid;

// ---- Student

Student::Student(std::string theName) : id(newId()), name(valid(std::move(theName))) {}

Json Student::toJson() const {
    return schema::toTree(*this);
}

Student Student::fromJson(const Json& o) {
    return schema::fromTree(o, Student());
}

// Rolls "2" and "10" compare as numbers, so 2 comes first. Students with the same roll whose names
// differ only in case are equivalent here, though operator== tells them apart.
std::weak_ordering Student::compareByRoll(const Student& a, const Student& b) {
    const auto ra = parseWholeNumber(a.roll);
    const auto rb = parseWholeNumber(b.roll);
    if (ra && rb && *ra != *rb) return *ra <=> *rb;
    // Keeps the order free of circles: by text alone "10" comes before "5A" and "5A" before "9",
    // yet 9 comes before 10 by number. Sorting needs a consistent order.
    if (ra.has_value() != rb.has_value()) return ra ? std::weak_ordering::less : std::weak_ordering::greater;
    if (a.roll != b.roll) return a.roll <=> b.roll;
    return toLowerText(a.name) <=> toLowerText(b.name);
}

// ---- ClassGroup

ClassGroup::ClassGroup(std::string theName, std::int64_t theOrder)
    : id(newId()), name(valid(std::move(theName))), order(theOrder) {}

Json ClassGroup::toJson() const {
    return schema::toTree(*this);
}

ClassGroup ClassGroup::fromJson(const Json& o) {
    return schema::fromTree(o, ClassGroup());
}

std::string classLabel(const ClassGroup& group) {
    const std::string_view section = trimText(group.section);
    // A section of nothing but white space counts as none, so the label gets no trailing blank.
    if (section.empty()) return group.name;
    return group.name + " " + std::string(section);
}

// ---- StaffMember

StaffMember::StaffMember(std::string theName, std::int64_t theColor)
    : id(newId()), name(valid(std::move(theName))), color(theColor) {}

Json StaffMember::toJson() const {
    return schema::toTree(*this);
}

StaffMember StaffMember::fromJson(const Json& o) {
    return schema::fromTree(o, StaffMember());
}

// ---- Exam

ExamSubject::ExamSubject(std::string theName, double theMax) : name(valid(std::move(theName))), max(theMax) {}

Json ExamSubject::toJson() const {
    return schema::toTree(*this);
}

ExamSubject ExamSubject::fromJson(const Json& o) {
    return schema::fromTree(o, ExamSubject());
}

// The marks start empty, so no student has a mark in a new exam.
Exam::Exam(std::string theName, std::string theClassId, std::string theDate,
           std::vector<ExamSubject> theSubjects)
    : id(newId()),
      name(valid(std::move(theName))),
      classId(valid(std::move(theClassId))),
      date(valid(std::move(theDate))),
      subjects(std::move(theSubjects)) {}

Json Exam::toJson() const {
    return schema::toTree(*this);
}

// Exam::copy() comes through here as well, so a member left out of the field table would be lost
// in the copy.
Exam Exam::fromJson(const Json& o) {
    return schema::fromTree(o, Exam());
}

// Summed anew at each call, so it follows changes to the subjects. It is 0 for an exam without
// subjects, which matters before dividing by it.
double Exam::maxMarks() const {
    double sum = 0;
    for (const auto& s : subjects) sum += s.max;
    return sum;
}

// ---- AttendanceDay

AttendanceDay::AttendanceDay(std::string theClassId, std::string theDate, MarkMap theMarks)
    : classId(valid(std::move(theClassId))), date(valid(std::move(theDate))), marks(std::move(theMarks)) {}

Json AttendanceDay::toJson() const {
    return schema::toTree(*this);
}

AttendanceDay AttendanceDay::fromJson(const Json& o) {
    return schema::fromTree(o, AttendanceDay());
}

}  // namespace tessaro
