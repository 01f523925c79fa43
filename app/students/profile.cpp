/*
 * Turns one student's record into the texts, figures and rows of a profile. The dates and day
 * ranges come first, and profileSummary builds on them for the age and the two attendance
 * percentages. Exam rows are computed afresh from the marks of the class, while fee lines are a
 * cut of the full statement. Texts that users typed are isolated before they are joined, so that
 * scripts of different direction do not disturb each other. Exam rows and fee lines point into the
 * data set and must not outlive its records.
 */
#include "app/students/profile.h"

#include <algorithm>

#include "app/data/text.h"
#include "app/school/attendance.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/translate.h"

namespace tessaro {

std::optional<LocalTime> birthDate(const Student& student) {
    if (student.dob.empty()) return std::nullopt;
    return tryParseTime(student.dob);
}

std::optional<int> ageInYears(const Student& student, const LocalTime& date) {
    const auto born = birthDate(student);
    // Both sides are cut to the start of the day, so a child born later on the same day is 0 years
    // old rather than not yet born.
    if (!born || date.startOfDay() < born->startOfDay()) return std::nullopt;
    int years = date.year - born->year;
    // The year difference is one too many before the birthday: born 2010-09-15, on 2024-09-14 it
    // gives 14, less one is 13; a day later it stays 14.
    if (date.month < born->month || (date.month == born->month && date.day < born->day)) --years;
    return years;
}

DayRange monthRange(const LocalTime& now) {
    const std::string month = monthKey(now);
    return {month + "-01", month + "-31"};
}

DayRange yearRange(const LocalTime& now) {
    const std::string year = yearKey(now);
    return {year + "-01-01", year + "-12-31"};
}

ProfileSummary profileSummary(const DataSet& data, const Student& student, const LocalTime& now) {
    ProfileSummary summary;
    std::vector<std::string> details;
    // Tests whether there is an age, not whether it is above 0, so a baby shows 0 years.
    if (const auto age = ageInYears(student, now)) details.push_back(l10n::tr("{n} years", {{"n", *age}}));
    if (student.gender == "female") details.push_back(l10n::tr("Girl"));
    if (student.gender == "male") details.push_back(l10n::tr("Boy"));
    if (!student.bloodGroup.empty()) details.push_back(isolateLtr(student.bloodGroup));
    if (const auto admitted = tryParseTime(student.admitted)) {
        details.push_back(l10n::tr("Admitted {date}", {{"date", formatDate(*admitted)}}));
    }
    summary.details = joinTexts(details, kMiddleDot);

    if (!student.guardian.empty() || !student.phone.empty()) {
        std::vector<std::string> contact;
        // Written by users in any script: isolated, an Arabic guardian does not turn an English line around
        // and does not carry the house number of "12 Palm Street" to the other end.
        if (!student.guardian.empty()) contact.push_back(isolateUserText(student.guardian));
        if (!student.phone.empty()) contact.push_back(isolateLtr(student.phone));
        if (!student.address.empty()) contact.push_back(isolateUserText(student.address));
        summary.contact = joinTexts(contact, kMiddleDot);
    }

    // A balance of 0 falls under "Fees due", shown as 0 and without the warning.
    summary.balanceLabel = student.balance < 0 ? l10n::noop("Paid in advance") : l10n::noop("Fees due");
    summary.balanceShown = student.balance < 0 ? -student.balance : student.balance;
    summary.balanceWarning = student.balance >= 1;
    const DayRange month = monthRange(now);
    const DayRange year = yearRange(now);
    summary.attendanceMonth =
        percentText(attendancePercent(data.attendanceCounts(student, month.from, month.to)));
    summary.attendanceYear =
        percentText(attendancePercent(data.attendanceCounts(student, year.from, year.to)));
    return summary;
}

std::vector<ProfileExamRow> profileExamRows(const DataSet& data, const Student& student, std::size_t limit) {
    std::vector<ProfileExamRow> rows;
    for (const Exam* exam : data.examsOfClass(student.classId)) {
        if (rows.size() >= limit) break;
        std::vector<std::string> ids = idsOf(data.studentsOfClass(exam->classId));
        // findResult can only find a student who was part of the computation, so the student's id
        // is added when the class list lacks it. It is added at most once, and the position is
        // then worked out with the student included.
        if (std::find(ids.begin(), ids.end(), student.id) == ids.end()) ids.push_back(student.id);
        const ExamResults results = computeResults(*exam, ids, data.settings.passMark);
        ProfileExamRow row;
        row.exam = exam;
        // Without a result the row keeps its default ExamResult. The reference below reads the
        // row's own copy, so the subtitle and the stored result cannot differ.
        if (const ExamResult* r = findResult(results, student.id)) row.result = *r;
        const ExamResult& r = row.result;
        if (!r.complete) {
            row.subtitle = l10n::tr("Marks not complete");
        } else {
            std::vector<std::string> parts{
                isolateLtr(formatOneDecimal(r.total) + " / " + formatOneDecimal(r.maxTotal)),
                isolateLtr(formatFixed(r.percent(), 1) + "%"),
                l10n::tr("Grade {g}", {{"g", isolateLtr(r.grade())}}),
                l10n::tr("Position {n}", {{"n", r.position}})};
            if (!r.hasPassed()) {
                std::vector<std::string> subjects;
                for (const std::string& subject : r.failed) subjects.push_back(isolateUserText(subject));
                parts.push_back(l10n::tr("Failed: {list}", {{"list", joinTexts(subjects, ", ")}}));
            }
            row.subtitle = joinTexts(parts, kMiddleDot);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<StatementLine> profileFeeLines(const DataSet& data, const Student& student, std::size_t limit) {
    std::vector<StatementLine> lines = statementLines(data, student);
    // Cutting comes after the balances are worked out, so the lines that stay keep the right ones.
    // The check matters: resize would otherwise fill a short list with blank lines.
    if (lines.size() > limit) lines.resize(limit);
    return lines;
}

}  // namespace tessaro
