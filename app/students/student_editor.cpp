/*
 * Moves a student's values between the stored record and the editor's form, checking them on the
 * way back. Two tables pair each form field with its record field, and both directions walk the
 * same tables; a field left out of them and not handled by hand would be neither shown nor saved.
 * The discount and the active mark are handled apart, because one changes type and the other is no
 * text. Refusals are thrown as UserError before a record is made.
 */
#include "app/students/student_editor.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/data/numbers.h"
#include "app/data/text.h"
#include "app/data/user_error.h"

namespace tessaro {

namespace {

using TextField = std::pair<std::string StudentForm::*, std::string Student::*>;

// Texts saved trimmed, and values chosen in the editor that are saved as they are.
constexpr std::array<TextField, 8> kTypedFields{{
    {&StudentForm::name, &Student::name},
    {&StudentForm::roll, &Student::roll},
    {&StudentForm::guardian, &Student::guardian},
    {&StudentForm::phone, &Student::phone},
    {&StudentForm::email, &Student::email},
    {&StudentForm::note, &Student::note},
    {&StudentForm::allergies, &Student::allergies},
    {&StudentForm::address, &Student::address},
}};
// Saved without trimming, so what is set here must already be in its stored form.
constexpr std::array<TextField, 5> kChosenFields{{
    {&StudentForm::classId, &Student::classId},
    {&StudentForm::dob, &Student::dob},
    {&StudentForm::admitted, &Student::admitted},
    {&StudentForm::gender, &Student::gender},
    {&StudentForm::bloodGroup, &Student::bloodGroup},
}};

}  // namespace

StudentForm studentFormFor(const DataSet& data, const Student* student, std::string_view namedClassId,
                           const LocalTime& now) {
    StudentForm form;
    if (student != nullptr) {
        for (const auto& [formField, recordField] : kTypedFields) form.*formField = student->*recordField;
        for (const auto& [formField, recordField] : kChosenFields) form.*formField = student->*recordField;
        // A discount of 0 is shown as an empty field, which readDiscount turns back into 0, so
        // opening and saving changes nothing.
        form.discount = student->discount == 0 ? "" : std::to_string(student->discount);
        form.active = student->active;
        return form;
    }
    if (!namedClassId.empty()) {
        form.classId = std::string(namedClassId);
    } else if (const auto classes = data.classesSorted(); !classes.empty()) {
        form.classId = classes.front()->id;
    }
    form.admitted = dayKey(now);
    // Has to follow the choice of class, as the roll is counted within it. Without any class the
    // roll stays empty.
    if (!form.classId.empty()) form.roll = suggestedRoll(data, form.classId);
    return form;
}

std::string suggestedRoll(const DataSet& data, std::string_view classId) {
    // Starting at 0 makes an empty class give "1" and keeps negative rolls from counting. Rolls 7,
    // 12 and "A3" give 13.
    std::int64_t largest = 0;
    for (const Student* s : data.studentsOfClass(classId))
        largest = std::max(largest, parseWholeNumber(s->roll).value_or(0));
    // A roll at the top of the range has no next one; suggesting it again is better than wrapping.
    return std::to_string(largest == INT64_MAX ? largest : largest + 1);
}

int readDiscount(std::string_view text) {
    std::string digits(trimText(text));
    digits.erase(std::remove(digits.begin(), digits.end(), '%'), digits.end());
    // Trimmed a second time because removing the sign can bare a blank: "10 %" leaves "10 " at
    // this point.
    const std::string_view trimmed = trimText(digits);
    if (trimmed.empty()) return 0;
    const std::optional<std::int64_t> value = parseWholeNumber(trimmed);
    if (!value) {
        // A percentage with decimals (12.5 or 12,5) is refused for what it is, not as out of range.
        const bool plain = std::all_of(trimmed.begin(), trimmed.end(),
                                       [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; });
        const std::optional<double> decimal = parseTypedNumber(trimmed, LoneComma::decimal);
        // So 12.5 gets this message, while 150.5 gets the one about the range. Text with other
        // characters, such as "-5.5" or "abc", is not plain and also goes on to the range message.
        if (plain && decimal && *decimal <= 100)
            throw UserError("The discount must be a whole number from 0 to 100%.");
    }
    if (!value || *value < 0 || *value > 100) throw UserError("The discount must be between 0 and 100%.");
    return static_cast<int>(*value);
}

Student studentFromForm(const StudentForm& form, const Student* existing) {
    const std::string name(trimText(form.name));
    if (name.empty()) throw UserError("Enter a name.");
    if (form.classId.empty()) throw UserError("Choose a class.");
    const int discount = readDiscount(form.discount);

    // Works on a copy, so `existing` stays as it was, and whatever the form does not hold is
    // carried over from it. The checks above come first, so a refused form yields no record.
    Student student = existing != nullptr ? *existing : Student(name);
    for (const auto& [formField, recordField] : kTypedFields)
        student.*recordField = std::string(trimText(form.*formField));
    for (const auto& [formField, recordField] : kChosenFields) student.*recordField = form.*formField;
    student.discount = discount;
    student.active = form.active;
    return student;
}

}  // namespace tessaro
