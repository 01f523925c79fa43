#pragma once

#include <string>
#include <string_view>

#include "app/data/data_set.h"
#include "app/data/local_time.h"

namespace tessaro {

// The values of the student editor while it is open, texts as typed.
struct StudentForm {
    std::string name;
    std::string roll;
    std::string discount;
    std::string guardian;
    std::string phone;
    std::string email;
    std::string note;
    std::string allergies;
    std::string address;
    std::string classId;
    std::string dob;       // day key or empty
    std::string admitted;  // day key or empty
    std::string gender;    // female, male, other or empty
    std::string bloodGroup;
    bool active = true;
};

// The editor's starting values: the student's, or for a new student (nullptr) the named class (else the first
// class), today as admission day and the next roll of that class.
StudentForm studentFormFor(const DataSet& data, const Student* student, std::string_view namedClassId,
                           const LocalTime& now);

// 1 + the largest whole-number roll among the class's active students ("1" for none; other rolls count as 0).
std::string suggestedRoll(const DataSet& data, std::string_view classId);

// The typed discount: blanks and "%" ignored, empty is 0; anything but a whole number from 0 to 100 is
// refused with "The discount must be between 0 and 100%.".
int readDiscount(std::string_view text);

// The record "Save" stores: `existing` with the form's values (number and balance untouched), or a new
// student when there is none. Refuses "Enter a name.", "Choose a class." and a bad discount. The editor keeps
// the record it made, so a new student saved again after a failed write is the same record, not a second one.
Student studentFromForm(const StudentForm& form, const Student* existing);

}  // namespace tessaro
