#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_set.h"
#include "app/school/results.h"
#include "app/students/statement.h"

namespace tessaro {

// The student's date of birth, nothing when the text is empty or not a date.
std::optional<LocalTime> birthDate(const Student& student);
// Whole years of age on `date`; nothing without a birth date or when it lies after `date`.
std::optional<int> ageInYears(const Student& student, const LocalTime& date);

// A range of day keys, both ends included, compared as text.
struct DayRange {
    std::string from;
    std::string to;
};
// The month of `now` ("-01" to "-31", which covers every month) and its year.
DayRange monthRange(const LocalTime& now);
DayRange yearRange(const LocalTime& now);

// The profile's lines and figures, translated.
struct ProfileSummary {
    std::string details;            // age, girl or boy, blood group, admitted; joined by " · "; may be empty
    std::string contact;            // guardian, phone, address; empty without guardian and phone
    std::string_view balanceLabel;  // "Paid in advance" or "Fees due" (English; translate it)
    std::int64_t balanceShown = 0;  // the balance without its sign
    bool balanceWarning = false;    // owes at least one minor unit
    std::string attendanceMonth;    // "92%" or "–"
    std::string attendanceYear;
};
ProfileSummary profileSummary(const DataSet& data, const Student& student, const LocalTime& now);

// One of the profile's exam rows: the student's result among the active students of the exam's class and the
// student's own id, so that a student who left or changed class still sees a complete result.
struct ProfileExamRow {
    const Exam* exam = nullptr;
    ExamResult result;
    std::string subtitle;  // "Marks not complete", or total, percentage, grade, position and failed subjects
};
// The first `limit` exams of the student's current class, newest first.
std::vector<ProfileExamRow> profileExamRows(const DataSet& data, const Student& student,
                                            std::size_t limit = 8);

// The newest `limit` lines of the student's account.
std::vector<StatementLine> profileFeeLines(const DataSet& data, const Student& student,
                                           std::size_t limit = 30);

}  // namespace tessaro
