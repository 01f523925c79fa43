#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/school_records.h"

namespace tessaro {

// One student's result in one exam. Nothing of it is stored: it is worked out from the marks each time.
struct ExamResult {
    double total = 0;                 // the marks of the subjects that have one
    double maxTotal = 0;              // the maxima of all subjects
    bool complete = false;            // at least one subject, and every subject marked
    std::vector<std::string> failed;  // marked subjects below the pass mark, in subject order
    int position = 0;                 // competition rank among the complete results; 0 when not complete

    // total × 100 ÷ maxTotal, 0 when maxTotal is 0.
    double percent() const;
    bool hasPassed() const { return complete && failed.empty(); }
    // The letter of the fixed scale for percent(); the letters are not translated.
    std::string_view grade() const;
};

// The grade letter of a percentage: A+ from 90, A from 80, B 70, C 60, D 50, E 40, F below.
std::string_view gradeOf(double percent);

// Results in the order the ids first occur, one per distinct id.
using ExamResults = std::vector<std::pair<std::string, ExamResult>>;

// The results of the students for the exam under the pass mark (a whole percent). Positions compare totals
// rounded to millionths, so totals that differ only by the noise of adding reals share a position.
ExamResults computeResults(const Exam& exam, const std::vector<std::string>& studentIds, int passMark);
// The result of one id in a computation, or nullptr.
const ExamResult* findResult(const ExamResults& results, std::string_view studentId);

// The ids of the students of a data set's query, in that order.
std::vector<std::string> idsOf(const std::vector<const Student*>& students);

}  // namespace tessaro
