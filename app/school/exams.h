#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_service.h"
#include "app/school/attendance.h"

namespace tessaro {

// ---- Operations

// Checks the exam (name, class, subjects: each named, a maximum above 0, no name twice ignoring case, no
// maximum below a mark already entered for that subject), trims the subject names, drops marks of names that
// are no subject, and stores it under its id (a stored exam is replaced in place). Returns the stored exam.
Exam& saveExam(DataService& service, const Exam& candidate);
// Removes the exam and all its marks; an unknown id changes nothing. True when one was removed.
bool deleteExam(DataService& service, const std::string& examId);
// Sets the student's mark for the subject named exactly so, or removes it when `mark` is empty.
void setExamMark(DataService& service, const std::string& examId, const std::string& studentId,
                 const std::string& subject, std::optional<double> mark);

// ---- The exam editor

// A new exam of the class dated today: one subject per subject of the class at 100, no marks, a new id.
Exam newExamDraft(const DataSet& data, const std::string& classId, const LocalTime& now);

// One subject row of the editor. A row made from a stored subject remembers that subject's name, so that the
// subject's marks follow the row through renames, swaps and removals of other rows; a new row has none.
struct ExamSubjectRow {
    std::optional<std::string> storedName;
    std::string name;
    std::string maxText;
};
// The rows of an exam's subjects, each maximum written in full so that saving an untouched row keeps it.
std::vector<ExamSubjectRow> examSubjectRows(const Exam& exam);
// "Add subject": an empty name and the maximum 100.
ExamSubjectRow newExamSubjectRow();
// A number in its shortest exact decimal form ("12.34", "100").
std::string fullNumberText(double value);

// The editor's save: the working copy with the trimmed name and the rows' subjects (a maximum that is no
// finite number counts as 0), each row carrying the marks of the stored subject it came from under its new
// name; a removed row's marks go, a new row starts without marks. Checked and stored by saveExam; a refusal
// leaves the stored exam as it was.
Exam& applyExamEdit(DataService& service, const Exam& working, std::string_view name,
                    const std::vector<ExamSubjectRow>& rows);

// The exam date picker: 1 January five years back to 31 December next year, widened to take in the exam's
// date, which is the initial date (today when the date does not read).
DateRange examDateRange(const Exam& exam, const LocalTime& now);

// ---- The marks grid

// A typed mark: empty text clears the mark; "," counts as the decimal point; a text that is no finite number
// or lies outside 0..max is invalid.
struct MarkEntry {
    enum class Kind { clear, value, invalid };
    Kind kind = Kind::clear;
    double value = 0;
};
MarkEntry parseMarkEntry(std::string_view text, double max);
// The refusal of a mark outside 0 to the subject's maximum, as the grid and the service word it.
UserError markOutOfRange(const ExamSubject& subject);

// ---- The exam cards
struct ExamProgress {
    int students = 0;
    int complete = 0;
    int passed = 0;                 // among the complete
    std::optional<double> average;  // mean percentage of the complete results; none without any
};
ExamProgress examProgress(const DataSet& data, const Exam& exam);

}  // namespace tessaro
