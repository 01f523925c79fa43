#include "app/data/school_records.h"

#include "app/data/ids.h"
#include "app/data/numbers.h"
#include "app/data/record_fields.h"
#include "app/data/text.h"

namespace tessaro {

using fields::valid;

// ---- Student

Student::Student(std::string theName) : id(newId()), name(valid(std::move(theName))) {}

Json Student::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["phone"] = phone;
    j["email"] = email;
    j["note"] = note;
    j["balance"] = balance;
    j["number"] = number;
    j["dob"] = dob;
    j["gender"] = gender;
    j["bloodGroup"] = bloodGroup;
    j["allergies"] = allergies;
    j["address"] = address;
    j["classId"] = classId;
    j["roll"] = roll;
    j["guardian"] = guardian;
    j["admitted"] = admitted;
    j["active"] = active;
    j["discount"] = discount;
    return j;
}

Student Student::fromJson(const Json& o) {
    Student s;
    s.id = fields::id(o, "id");
    s.name = fields::text(o, "name");
    s.phone = fields::text(o, "phone");
    s.email = fields::text(o, "email");
    s.note = fields::text(o, "note");
    s.balance = fields::whole(o, "balance");
    s.number = fields::text(o, "number");
    s.dob = fields::text(o, "dob");
    s.gender = fields::text(o, "gender");
    s.bloodGroup = fields::text(o, "bloodGroup");
    s.allergies = fields::text(o, "allergies");
    s.address = fields::text(o, "address");
    s.classId = fields::text(o, "classId");
    s.roll = fields::text(o, "roll");
    s.guardian = fields::text(o, "guardian");
    s.admitted = fields::text(o, "admitted");
    s.active = jsonFlagDefaultTrue(member(o, "active"));
    s.discount = static_cast<int>(fields::limited(fields::whole(o, "discount"), 0, 100));
    return s;
}

std::weak_ordering Student::compareByRoll(const Student& a, const Student& b) {
    const auto ra = parseWholeNumber(a.roll);
    const auto rb = parseWholeNumber(b.roll);
    if (ra && rb && *ra != *rb) return *ra <=> *rb;
    if (ra.has_value() != rb.has_value()) return ra ? std::weak_ordering::less : std::weak_ordering::greater;
    if (a.roll != b.roll) return a.roll <=> b.roll;
    return toLowerText(a.name) <=> toLowerText(b.name);
}

// ---- ClassGroup

ClassGroup::ClassGroup(std::string theName, std::int64_t theOrder)
    : id(newId()), name(valid(std::move(theName))), order(theOrder) {}

Json ClassGroup::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["section"] = section;
    j["teacherId"] = teacherId;
    j["monthlyFee"] = monthlyFee;
    j["subjects"] = Json::array();
    for (const auto& s : subjects) j["subjects"].push_back(s);
    j["order"] = order;
    return j;
}

ClassGroup ClassGroup::fromJson(const Json& o) {
    ClassGroup c;
    c.id = fields::id(o, "id");
    c.name = fields::text(o, "name");
    c.section = fields::text(o, "section");
    c.teacherId = fields::text(o, "teacherId");
    c.monthlyFee = fields::whole(o, "monthlyFee");
    if (const Json* stored = member(o, "subjects"); stored != nullptr && stored->is_array()) {
        for (const Json& element : *stored) {
            std::string subject = toValidUtf8(jsonString(&element));
            if (!subject.empty()) c.subjects.push_back(std::move(subject));
        }
    }
    c.order = fields::whole(o, "order");
    return c;
}

std::string classLabel(const ClassGroup& group) {
    const std::string_view section = trimText(group.section);
    if (section.empty()) return group.name;
    return group.name + " " + std::string(section);
}

// ---- StaffMember

StaffMember::StaffMember(std::string theName, std::int64_t theColor)
    : id(newId()), name(valid(std::move(theName))), color(theColor) {}

Json StaffMember::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["phone"] = phone;
    j["color"] = color;
    j["serviceRate"] = serviceRate;
    j["productRate"] = productRate;
    j["active"] = active;
    j["title"] = title;
    j["regNo"] = regNo;
    return j;
}

StaffMember StaffMember::fromJson(const Json& o) {
    StaffMember m;
    m.id = fields::id(o, "id");
    m.name = fields::text(o, "name");
    m.phone = fields::text(o, "phone");
    m.color = fields::whole(o, "color");
    m.serviceRate = fields::real(o, "serviceRate");
    m.productRate = fields::real(o, "productRate");
    m.active = jsonFlagDefaultTrue(member(o, "active"));
    m.title = fields::text(o, "title");
    m.regNo = fields::text(o, "regNo");
    return m;
}

// ---- Exam

ExamSubject::ExamSubject(std::string theName, double theMax) : name(valid(std::move(theName))), max(theMax) {}

Json ExamSubject::toJson() const {
    Json j = Json::object();
    j["name"] = name;
    j["max"] = max;
    return j;
}

ExamSubject ExamSubject::fromJson(const Json& o) {
    ExamSubject s;
    s.name = fields::text(o, "name");
    s.max = jsonOptionalDouble(member(o, "max")).value_or(100.0);
    return s;
}

Exam::Exam(std::string theName, std::string theClassId, std::string theDate,
           std::vector<ExamSubject> theSubjects)
    : id(newId()),
      name(valid(std::move(theName))),
      classId(valid(std::move(theClassId))),
      date(valid(std::move(theDate))),
      subjects(std::move(theSubjects)) {}

Json Exam::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["classId"] = classId;
    j["date"] = date;
    j["subjects"] = fields::arrayOf(subjects);
    Json stored = Json::object();
    for (const auto& [studentId, bySubject] : marks) {
        Json one = Json::object();
        for (const auto& [subject, mark] : bySubject) one[subject] = mark;
        stored[studentId] = std::move(one);
    }
    j["marks"] = std::move(stored);
    return j;
}

Exam Exam::fromJson(const Json& o) {
    Exam e;
    e.id = fields::id(o, "id");
    e.name = fields::text(o, "name");
    e.classId = fields::text(o, "classId");
    e.date = fields::text(o, "date");
    e.subjects = fields::listOf<ExamSubject>(o, "subjects");
    if (const Json* stored = member(o, "marks"); stored != nullptr && stored->is_object()) {
        for (const auto& [studentId, bySubject] : stored->items()) {
            if (!bySubject.is_object()) continue;
            auto& entry = e.marks[toValidUtf8(studentId)];
            for (const auto& [subject, mark] : bySubject.items()) {
                if (const auto value = jsonOptionalDouble(&mark)) entry[toValidUtf8(subject)] = *value;
            }
        }
    }
    return e;
}

double Exam::maxMarks() const {
    double sum = 0;
    for (const auto& s : subjects) sum += s.max;
    return sum;
}

// ---- AttendanceDay

AttendanceDay::AttendanceDay(std::string theClassId, std::string theDate, MarkMap theMarks)
    : classId(valid(std::move(theClassId))), date(valid(std::move(theDate))), marks(std::move(theMarks)) {}

Json AttendanceDay::toJson() const {
    Json j = Json::object();
    j["classId"] = classId;
    j["date"] = date;
    Json stored = Json::object();
    for (const auto& [studentId, mark] : marks) stored[studentId] = std::string(markCode(mark));
    j["marks"] = std::move(stored);
    return j;
}

AttendanceDay AttendanceDay::fromJson(const Json& o) {
    AttendanceDay d;
    d.classId = fields::text(o, "classId");
    d.date = fields::text(o, "date");
    if (const Json* stored = member(o, "marks"); stored != nullptr && stored->is_object()) {
        for (const auto& [studentId, code] : stored->items()) {
            if (const auto mark = markFromCode(jsonString(&code))) d.marks[toValidUtf8(studentId)] = *mark;
        }
    }
    return d;
}

}  // namespace tessaro
