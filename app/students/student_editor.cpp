#include "app/students/student_editor.h"

#include <algorithm>

#include "app/data/json.h"
#include "app/data/text.h"
#include "app/data/user_error.h"

namespace tessaro {

StudentForm studentFormFor(const DataSet& data, const Student* student, std::string_view namedClassId,
                           const LocalTime& now) {
    StudentForm form;
    if (student != nullptr) {
        form.name = student->name;
        form.roll = student->roll;
        form.discount = student->discount == 0 ? "" : std::to_string(student->discount);
        form.guardian = student->guardian;
        form.phone = student->phone;
        form.email = student->email;
        form.note = student->note;
        form.allergies = student->allergies;
        form.address = student->address;
        form.classId = student->classId;
        form.dob = student->dob;
        form.admitted = student->admitted;
        form.gender = student->gender;
        form.bloodGroup = student->bloodGroup;
        form.active = student->active;
        return form;
    }
    if (!namedClassId.empty()) {
        form.classId = std::string(namedClassId);
    } else if (const auto classes = data.classesSorted(); !classes.empty()) {
        form.classId = classes.front()->id;
    }
    form.admitted = dayKey(now);
    if (!form.classId.empty()) form.roll = suggestedRoll(data, form.classId);
    return form;
}

std::string suggestedRoll(const DataSet& data, std::string_view classId) {
    std::int64_t largest = 0;
    for (const Student* s : data.studentsOfClass(classId)) largest = std::max(largest, parseWholeNumber(s->roll).value_or(0));
    // A roll at the top of the range has no next one; suggesting it again is better than wrapping.
    return std::to_string(largest == INT64_MAX ? largest : largest + 1);
}

int readDiscount(std::string_view text) {
    std::string digits(trimText(text));
    digits.erase(std::remove(digits.begin(), digits.end(), '%'), digits.end());
    const std::string_view trimmed = trimText(digits);
    if (trimmed.empty()) return 0;
    const std::optional<std::int64_t> value = parseWholeNumber(trimmed);
    if (!value || *value < 0 || *value > 100) throw UserError("The discount must be between 0 and 100%.");
    return static_cast<int>(*value);
}

Student studentFromForm(const StudentForm& form, const Student* existing) {
    const std::string name(trimText(form.name));
    if (name.empty()) throw UserError("Enter a name.");
    if (form.classId.empty()) throw UserError("Choose a class.");
    const int discount = readDiscount(form.discount);

    Student student = existing != nullptr ? *existing : Student(name);
    student.name = name;
    student.classId = form.classId;
    student.roll = std::string(trimText(form.roll));
    student.discount = discount;
    student.guardian = std::string(trimText(form.guardian));
    student.phone = std::string(trimText(form.phone));
    student.email = std::string(trimText(form.email));
    student.note = std::string(trimText(form.note));
    student.dob = form.dob;
    student.admitted = form.admitted;
    student.gender = form.gender;
    student.bloodGroup = form.bloodGroup;
    student.allergies = std::string(trimText(form.allergies));
    student.address = std::string(trimText(form.address));
    student.active = form.active;
    return student;
}

}  // namespace tessaro
