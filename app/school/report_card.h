#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/data_set.h"
#include "app/school/results.h"

namespace tessaro {

// The figures of one student's report card for one exam. Texts that the reader sees are ready to show except
// the fixed labels, which the document translates.
struct ReportCardRow {
    std::string subject;
    std::string max;   // one decimal at most
    std::string mark;  // "–" when not marked
    bool belowPassMark = false;
    std::string percent;  // whole percent or "–"
    std::string grade;    // letter or "–"
};

struct ReportCard {
    std::string examName;
    std::string studentName;
    std::optional<LocalTime> examDate;
    std::string subtitle;  // studentSubtitle
    std::string guardian;
    std::vector<ReportCardRow> rows;
    ReportCardRow total;  // subject left empty: the document writes "Total"
    ExamResult result;
    int rankedCount = 0;
    // Tiles
    std::string percentage;  // "85.0%" or "–"
    std::string grade;       // letter or "–"
    // "Passed", "Failed" or "Incomplete" (English; translate it).
    std::string_view resultLabel;
    std::string attendance;  // "92%" or "–"
    std::string teacher;     // the class teacher's name, or empty
    int passMark = 40;
    // The file name of its PDF, before it is made safe: the student's name, a blank and the exam's name.
    std::string fileBase;
};

// The year whose attendance the card counts: the exam date's year, or the year of `now` without a date. Its
// attendance document must be loaded before the card is built.
int reportCardYear(const Exam& exam, const LocalTime& now);

// The card of the student, ranked among the active students of the exam's class and the student's own id (a
// student who left or changed class is still ranked); attendance from 1 January of the exam's year up to its
// date (the whole year without a date).
ReportCard reportCard(const DataSet& data, const Exam& exam, const Student& student, const LocalTime& now);

}  // namespace tessaro
