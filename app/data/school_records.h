#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/data/enums.h"
#include "app/data/json.h"
#include "app/data/mark_map.h"

namespace tessaro {

// A student; the students' document keeps the name customers.json.
struct Student {
    std::string id;
    std::string name;
    std::string phone;  // the guardian's phone
    std::string email;
    std::string note;
    std::int64_t balance = 0;  // owed when positive, paid in advance when negative
    std::string number;        // S-000001 once given
    std::string dob;           // YYYY-MM-DD or empty
    std::string gender;
    std::string bloodGroup;
    std::string allergies;
    std::string address;
    std::string classId;  // empty, or an id of no class, means no class
    std::string roll;     // as typed
    std::string guardian;
    std::string admitted;  // YYYY-MM-DD or empty
    bool active = true;    // false once the student has left school
    int discount = 0;      // fee discount in percent, 0..100

    // A new student with a new id.
    explicit Student(std::string name);

    Json toJson() const;
    static Student fromJson(const Json& object);

    // Order within a class: numeric rolls by number and before the others, then roll texts, then names
    // ignoring case. Negative when `a` comes first.
    static std::weak_ordering compareByRoll(const Student& a, const Student& b);

    bool operator==(const Student&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    Student() = default;
};

struct ClassGroup {
    std::string id;
    std::string name;
    std::string section;
    std::string teacherId;  // empty for none
    std::int64_t monthlyFee = 0;
    std::vector<std::string> subjects;
    std::int64_t order = 0;  // position in lists

    ClassGroup(std::string name, std::int64_t order);

    Json toJson() const;
    static ClassGroup fromJson(const Json& object);

    bool operator==(const ClassGroup&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    ClassGroup() = default;
};

// The class's display name: its name, then a blank and the trimmed section when that is not empty.
std::string classLabel(const ClassGroup& group);

// A teacher or another member of staff.
struct StaffMember {
    std::string id;
    std::string name;
    std::string phone;
    std::int64_t color = 0;  // picks one of the eight palette colours
    double serviceRate = 0;  // kept with the record; nothing uses the two rates
    double productRate = 0;
    bool active = true;  // false once removed but still referred to
    std::string title;
    std::string regNo;

    StaffMember(std::string name, std::int64_t color);

    Json toJson() const;
    static StaffMember fromJson(const Json& object);

    bool operator==(const StaffMember&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    StaffMember() = default;
};

struct ExamSubject {
    std::string name;  // marks are keyed by it
    double max = 100;

    ExamSubject(std::string name, double max);

    Json toJson() const;
    static ExamSubject fromJson(const Json& object);

    bool operator==(const ExamSubject&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    ExamSubject() = default;
};

// Student id -> subject name -> mark. A student or subject without an entry has no mark yet.
using ExamMarks = std::map<std::string, std::map<std::string, double>>;

struct Exam {
    std::string id;
    std::string name;
    std::string classId;
    std::string date;  // YYYY-MM-DD
    std::vector<ExamSubject> subjects;
    ExamMarks marks;

    Exam(std::string name, std::string classId, std::string date, std::vector<ExamSubject> subjects);

    Json toJson() const;
    static Exam fromJson(const Json& object);

    // A deep copy through the stored form, for editors that change it before saving.
    Exam copy() const { return fromJson(toJson()); }
    // The sum of the subjects' maximum marks.
    double maxMarks() const;

    bool operator==(const Exam&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    Exam() = default;
};

// The marks of one class on one day. A student without an entry is not marked.
struct AttendanceDay {
    std::string classId;
    std::string date;  // dayKey: YYYY-MM-DD
    MarkMap marks;

    AttendanceDay(std::string classId, std::string date, MarkMap marks);

    Json toJson() const;
    static AttendanceDay fromJson(const Json& object);

    bool operator==(const AttendanceDay&) const = default;

  private:
    friend struct RecordReader;  // the fast document reader builds records field by field
    AttendanceDay() = default;
};

}  // namespace tessaro
