/*
 * Gathers one student's figures for one exam into a ReportCard, mostly as finished texts.
 * computeResults supplies the totals, the position and completeness; the rows are then built from
 * the same marks, subject by subject. A missing value becomes a dash, so an unmarked subject never
 * looks like a mark of 0. The attendance range follows from reportCardYear, which callers also
 * need beforehand to know the year to load.
 */
#include "app/school/report_card.h"

#include <cmath>

#include "app/school/attendance.h"
#include "app/shell/format.h"
#include "app/shell/record_labels.h"

namespace tessaro {

namespace {

constexpr std::string_view kDash = "\u2013";

}  // namespace

int reportCardYear(const Exam& exam, const LocalTime& now) {
    const auto date = tryParseTime(exam.date);
    return date ? date->year : now.year;
}

ReportCard reportCard(const DataSet& data, const Exam& exam, const Student& student, const LocalTime& now) {
    ReportCard card;
    card.examName = exam.name;
    card.studentName = student.name;
    card.examDate = tryParseTime(exam.date);
    card.subtitle = studentSubtitle(data, student);
    card.guardian = student.guardian;
    card.passMark = data.settings.passMark;
    card.fileBase = student.name + " " + exam.name;

    std::vector<std::string> ids = idsOf(data.studentsOfClass(exam.classId));
    // Adding the student's id gives findResult an entry for someone no longer in the class. That
    // student then takes part in the ranking like the others.
    if (std::find(ids.begin(), ids.end(), student.id) == ids.end()) ids.push_back(student.id);
    const ExamResults results = computeResults(exam, ids, card.passMark);
    // Copied, because the results are local to this function and the card outlives them.
    if (const ExamResult* r = findResult(results, student.id)) card.result = *r;
    for (const auto& [id, r] : results) {
        // Counts the same complete results that computeResults ranks, so a position is never
        // higher than this count.
        if (r.complete) ++card.rankedCount;
    }
    const ExamResult& r = card.result;

    const auto marksFound = exam.marks.find(student.id);
    for (const ExamSubject& subject : exam.subjects) {
        ReportCardRow row;
        row.subject = subject.name;
        row.max = formatOneDecimal(subject.max);
        std::optional<double> mark;
        if (marksFound != exam.marks.end()) {
            const auto m = marksFound->second.find(subject.name);
            if (m != marksFound->second.end()) mark = m->second;
        }
        row.mark = mark ? formatOneDecimal(*mark) : std::string(kDash);
        if (mark && subject.max != 0) {
            // The pass mark and the grade use the unrounded figure: 31.7 of 80 is 39.625, below a
            // pass mark of 40 and graded F, whatever the whole percent shows. computeResults uses
            // the same formula, so the rows agree with its failed list.
            const double pct = *mark * 100 / subject.max;
            row.belowPassMark = pct < card.passMark;
            row.percent = formatFixed(pct, 0);
            row.grade = gradeOf(pct);
        } else {
            row.percent = kDash;
            row.grade = kDash;
        }
        card.rows.push_back(std::move(row));
    }
    card.total.max = formatOneDecimal(r.maxTotal);
    card.total.mark = formatOneDecimal(r.total);
    // Shown for an incomplete result too, over the maxima of all subjects: 40 of 50 with a second
    // subject of 50 unmarked gives 40.0. The percentage tile and the grades show a dash in that
    // case.
    card.total.percent = r.maxTotal != 0 ? formatFixed(r.total * 100 / r.maxTotal, 1) : std::string(kDash);
    card.total.grade = r.complete ? std::string(r.grade()) : std::string(kDash);

    card.percentage = r.complete ? formatFixed(r.percent(), 1) + "%" : std::string(kDash);
    card.grade = r.complete ? std::string(r.grade()) : std::string(kDash);
    card.resultLabel = !r.complete     ? l10n::noop("Incomplete")
                       : r.hasPassed() ? l10n::noop("Passed")
                                       : l10n::noop("Failed");

    // Either lookup may find nothing, and the teacher's name then stays empty.
    if (const ClassGroup* group = data.classes.find(exam.classId)) {
        if (const StaffMember* teacher = data.staff.find(group->teacherId)) card.teacher = teacher->name;
    }

    const int year = reportCardYear(exam, now);
    const std::string from = std::to_string(year) + "-01-01";
    // Without a date the range runs to the end of the year of now, for instance 2024-01-01 to
    // 2024-12-31.
    const std::string to = exam.date.empty() ? std::to_string(year) + "-12-31" : exam.date;
    card.attendance = percentText(attendancePercent(data.attendanceCounts(student, from, to)));
    return card;
}

}  // namespace tessaro
