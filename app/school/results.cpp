/*
 * Works out totals, failed subjects and positions from an exam's marks without storing anything.
 * computeResults makes two passes: the first builds one result per distinct student, the second
 * ranks the complete ones, since a position needs every total. Percentages and grades are derived
 * on demand from the totals.
 */
#include "app/school/results.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace tessaro {

namespace {

// A total in millionths. Marks are typed with at most a few decimals, so two totals the user would call
// equal round to the same value here even when their binary sums differ in the last bits.
std::int64_t fixedPoint(double total) {
    // 0.1 + 0.2 and 0.3 differ as doubles, but both become 300000 here.
    return std::llround(total * 1e6);
}

}  // namespace

double ExamResult::percent() const {
    return maxTotal == 0 ? 0 : total * 100 / maxTotal;
}

std::string_view ExamResult::grade() const {
    return gradeOf(percent());
}

std::string_view gradeOf(double p) {
    // Tested from the top down, so the first match wins and 89.99 is an A. The scale ignores the
    // pass mark: with a pass mark of 50, a 45 is graded E and still fails.
    if (p >= 90) return "A+";
    if (p >= 80) return "A";
    if (p >= 70) return "B";
    if (p >= 60) return "C";
    if (p >= 50) return "D";
    if (p >= 40) return "E";
    return "F";
}

ExamResults computeResults(const Exam& exam, const std::vector<std::string>& studentIds, int passMark) {
    ExamResults results;
    std::unordered_set<std::string> seen;
    const double maxTotal = exam.maxMarks();
    for (const std::string& id : studentIds) {
        // A repeated id would enter the ranking twice and push lower totals down a place.
        if (!seen.insert(id).second) continue;
        ExamResult r;
        r.maxTotal = maxTotal;
        r.complete = !exam.subjects.empty();
        const auto found = exam.marks.find(id);
        for (const ExamSubject& subject : exam.subjects) {
            const double* mark = nullptr;
            if (found != exam.marks.end()) {
                const auto m = found->second.find(subject.name);
                if (m != found->second.end()) mark = &m->second;
            }
            if (mark == nullptr) {
                r.complete = false;
                // Goes on with the other subjects, so an incomplete result still has the total and
                // the failed subjects of its marks.
                continue;
            }
            if (subject.max > 0 && *mark * 100 / subject.max < passMark) r.failed.push_back(subject.name);
            r.total += *mark;
        }
        results.emplace_back(id, std::move(r));
    }

    std::vector<std::int64_t> ranking;
    for (const auto& [id, r] : results) {
        if (r.complete) ranking.push_back(fixedPoint(r.total));
    }
    // Sorted from high to low. The search below must use the same comparison, or lower_bound would
    // not work.
    std::sort(ranking.begin(), ranking.end(), std::greater<>());
    for (auto& [id, r] : results) {
        if (!r.complete) continue;
        // Finds the first equal total, so ties share a place and the next one is skipped: 90, 85,
        // 85 and 70 get positions 1, 2, 2 and 4.
        const auto first =
            std::lower_bound(ranking.begin(), ranking.end(), fixedPoint(r.total), std::greater<>());
        r.position = static_cast<int>(first - ranking.begin()) + 1;
    }
    return results;
}

const ExamResult* findResult(const ExamResults& results, std::string_view studentId) {
    for (const auto& [id, r] : results) {
        // The pointer leads into the caller's results and is valid only as long as they exist
        // unchanged.
        if (id == studentId) return &r;
    }
    return nullptr;
}

std::vector<std::string> idsOf(const std::vector<const Student*>& students) {
    std::vector<std::string> ids;
    ids.reserve(students.size());
    for (const Student* s : students) ids.push_back(s->id);
    return ids;
}

}  // namespace tessaro
