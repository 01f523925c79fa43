/*
 * Checks, stores and edits exams and their marks, and works out the figures of an exam card. The
 * editor's path runs from examSubjectRows through applyExamEdit to saveExam, which checks a copy,
 * drops marks without a subject and only then replaces the stored exam. Single marks skip that
 * path: setExamMark changes the stored exam directly. Marks are keyed by student id and then by
 * exact subject name, so renaming a subject means moving its marks. Each change to the stored
 * exams is followed by a touch of the exams document.
 */
#include "app/school/exams.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "app/data/numbers.h"
#include "app/data/text.h"
#include "app/school/results.h"

namespace tessaro {

namespace {

// A maximum or mark in a message: whole numbers without decimals, others in their shortest form.
std::string numberInMessage(double value) {
    return fullNumberText(value);
}

// Takes the exam by reference because it trims the subject names in place. The later steps compare
// names exactly and depend on that, so this must run before dropMarksOfNoSubject.
void checkExam(const DataSet& data, Exam& exam) {
    if (trimText(exam.name).empty()) throw UserError("Enter the exam name.");
    if (!data.classes.contains(exam.classId)) throw UserError("Choose a class.");
    if (exam.subjects.empty()) throw UserError("Add at least one subject.");
    std::vector<std::string> lowerNames;
    for (ExamSubject& subject : exam.subjects) {
        subject.name = std::string(trimText(subject.name));
        if (subject.name.empty()) throw UserError("Every subject needs a name.");
        // NaN fails every comparison and infinity is above 0, so the test for finite numbers has
        // to stand beside the test against 0.
        if (!std::isfinite(subject.max) || subject.max <= 0) {
            throw UserError("Maximum marks must be more than zero.");
        }
        std::string lower = toLowerText(subject.name);
        if (std::find(lowerNames.begin(), lowerNames.end(), lower) != lowerNames.end()) {
            throw UserError("{name} is listed twice.", {{"name", subject.name}});
        }
        lowerNames.push_back(std::move(lower));
    }
    // A maximum below a mark already entered would give percentages above 100.
    for (const ExamSubject& subject : exam.subjects) {
        // Starts below any maximum that passed the loop above, so a subject without marks is never
        // refused. With marks 30 and 45 the highest is 45: a maximum of 45 passes, 40 is refused.
        double highest = -1;
        for (const auto& [studentId, bySubject] : exam.marks) {
            const auto mark = bySubject.find(subject.name);
            if (mark != bySubject.end()) highest = std::max(highest, mark->second);
        }
        if (highest > subject.max) {
            throw UserError("{subject} already has a mark of {mark}. Enter a maximum of at least {mark}.",
                            {{"subject", subject.name}, {"mark", numberInMessage(highest)}});
        }
    }
}

// Removes marks by exact name. A student whose last mark goes keeps an empty entry, which
// computeResults treats like having no entry.
void dropMarksOfNoSubject(Exam& exam) {
    for (auto& [studentId, bySubject] : exam.marks) {
        std::erase_if(bySubject, [&](const auto& entry) {
            return std::none_of(exam.subjects.begin(), exam.subjects.end(),
                                [&](const ExamSubject& s) { return s.name == entry.first; });
        });
    }
}

}  // namespace

Exam& saveExam(DataService& service, const Exam& candidate) {
    // All checks and changes happen on this copy, so a throw leaves the stored exam untouched.
    Exam accepted = candidate;
    checkExam(service.data(), accepted);
    dropMarksOfNoSubject(accepted);
    const std::string id = accepted.id;  // the record is moved into the map before the key is read
    Exam& stored = service.data().exams.put(id, std::move(accepted));
    service.touch(DocRef::of(DocRef::Kind::exams));
    return stored;
}

bool deleteExam(DataService& service, const std::string& examId) {
    const bool removed = service.data().exams.erase(examId);
    // Also when it was gone already: a retry after a failed write writes again.
    service.touch(DocRef::of(DocRef::Kind::exams));
    return removed;
}

void setExamMark(DataService& service, const std::string& examId, const std::string& studentId,
                 const std::string& subjectName, std::optional<double> mark) {
    Exam* exam = service.data().exams.find(examId);
    if (exam == nullptr) throw UserError("This exam was deleted.");
    const auto subject = std::find_if(exam->subjects.begin(), exam->subjects.end(),
                                      [&](const ExamSubject& s) { return s.name == subjectName; });
    if (subject == exam->subjects.end()) throw UserError("Choose a subject.");
    // An empty mark means removal and skips the range check. Both ends are allowed: for a maximum
    // of 50, 0 and 50 pass and 50.5 is refused.
    if (mark && (!std::isfinite(*mark) || *mark < 0 || *mark > subject->max)) {
        throw markOutOfRange(*subject);
    }
    // Creates the student's entry when there is none, so setting and clearing need no separate
    // case. Clearing a mark that was never set changes no mark.
    auto& bySubject = exam->marks[studentId];
    if (mark) {
        bySubject[subject->name] = *mark;
    } else {
        bySubject.erase(subject->name);
    }
    service.touch(DocRef::of(DocRef::Kind::exams));
}

Exam newExamDraft(const DataSet& data, const std::string& classId, const LocalTime& now) {
    std::vector<ExamSubject> subjects;
    // An unknown class gives a draft without subjects, which checkExam refuses as it stands.
    if (const ClassGroup* group = data.classes.find(classId)) {
        for (const std::string& name : group->subjects) subjects.emplace_back(name, 100);
    }
    return Exam("", classId, dayKey(now), std::move(subjects));
}

std::string fullNumberText(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";  // no "-0"
    // Fixed notation can be long: the largest double has 309 digits before the point, and the
    // smallest needs 324 places after it. Without a precision argument, to_chars writes the
    // shortest text that reads back as the same value.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

std::vector<ExamSubjectRow> examSubjectRows(const Exam& exam) {
    std::vector<ExamSubjectRow> rows;
    // The name goes in twice: the first stays as the key to the stored marks, the second is the
    // text the user may change.
    for (const ExamSubject& s : exam.subjects) rows.push_back({s.name, s.name, fullNumberText(s.max)});
    return rows;
}

ExamSubjectRow newExamSubjectRow() {
    return {std::nullopt, "", "100"};
}

// Rebuilds subjects and marks from the rows, then leaves every check to saveExam. The working copy
// itself is not changed, so the editor can try again after a refusal.
Exam& applyExamEdit(DataService& service, const Exam& working, std::string_view name,
                    const std::vector<ExamSubjectRow>& rows) {
    Exam candidate = working.copy();
    candidate.name = std::string(trimText(name));
    candidate.subjects.clear();
    for (const ExamSubjectRow& row : rows) {
        const auto max = parseTypedNumber(row.maxText, LoneComma::decimal);
        // A maximum that does not read becomes 0, which checkExam refuses, so it cannot be stored
        // by accident.
        candidate.subjects.emplace_back(std::string(trimText(row.name)), max ? *max : 0.0);
    }
    // Marks are taken from the stored exam and not from the working copy, so marks set while the
    // editor was open are kept. An exam not stored yet starts with none.
    candidate.marks.clear();
    if (const Exam* stored = service.data().exams.find(working.id)) {
        // The class of a stored exam never changes; its marks follow the rows they were entered in.
        candidate.classId = stored->classId;
        for (const auto& [studentId, bySubject] : stored->marks) {
            // Filled afresh from the old names, so swaps work: with Art 40 and Music 70,
            // exchanging the two names gives Music 40 and Art 70. Renaming inside one map would
            // overwrite a mark.
            auto& moved = candidate.marks[studentId];
            for (const ExamSubjectRow& row : rows) {
                if (!row.storedName) continue;
                const auto mark = bySubject.find(*row.storedName);
                // The name must be trimmed just as for the subjects above, or dropMarksOfNoSubject
                // would discard the mark. Two rows with the same name would collide here, but
                // checkExam then refuses the exam.
                if (mark != bySubject.end()) moved[std::string(trimText(row.name))] = mark->second;
            }
        }
    }
    return saveExam(service, candidate);
}

DateRange examDateRange(const Exam& exam, const LocalTime& now) {
    LocalTime first = LocalTime::date(now.year - 5, 1, 1);
    LocalTime last = LocalTime::date(now.year + 1, 12, 31);
    const LocalTime initial = tryParseTime(exam.date).value_or(now).startOfDay();
    // In 2024 the range starts as 1 January 2019 to 31 December 2025. An exam of 10 March 2015
    // moves the start to that day, so the initial date always lies inside the range.
    first = std::min(first, initial);
    last = std::max(last, initial);
    return {first, last, initial};
}

UserError markOutOfRange(const ExamSubject& subject) {
    return UserError("Marks for {subject} must be between 0 and {max}.",
                     {{"subject", subject.name}, {"max", numberInMessage(subject.max)}});
}

MarkEntry parseMarkEntry(std::string_view text, double max) {
    const std::string_view trimmed = trimText(text);
    if (trimmed.empty()) return {MarkEntry::Kind::clear, 0};
    std::string typed(trimmed);
    // Lets "7,5" be read as 7.5.
    std::replace(typed.begin(), typed.end(), ',', '.');
    const auto value = parseReal(typed);
    if (!value || *value < 0 || *value > max) return {MarkEntry::Kind::invalid, 0};
    return {MarkEntry::Kind::value, *value};
}

ExamProgress examProgress(const DataSet& data, const Exam& exam) {
    ExamProgress progress;
    const auto students = data.studentsOfClass(exam.classId);
    progress.students = static_cast<int>(students.size());
    double sum = 0;
    for (const auto& [id, r] : computeResults(exam, idsOf(students), data.settings.passMark)) {
        // Incomplete results count only as students. With complete results of 80 and 60 percent
        // and a third student unfinished, the average is 70.
        if (!r.complete) continue;
        ++progress.complete;
        if (r.hasPassed()) ++progress.passed;
        sum += r.percent();
    }
    if (progress.complete > 0) progress.average = sum / progress.complete;
    return progress;
}

}  // namespace tessaro
