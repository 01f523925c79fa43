/*
 * Checks how raw exam marks turn into totals, class positions, failed subjects and letter grades.
 * Most tests build an exam in memory with examOf, pass it to computeResults with the student ids
 * to rank and a pass mark in percent, and read the results back in the order of those ids.
 * Position 0 marks a student who is not ranked. The grade test skips the ranking and sets the
 * totals on a result directly.
 */
#include <gtest/gtest.h>

#include "app/school/results.h"

namespace tessaro {
namespace {

using Marks = std::map<std::string, double>;

// A student given an empty map still gets an entry in exam.marks, which differs from a student who
// is not in the exam at all.
Exam examOf(std::vector<ExamSubject> subjects, std::map<std::string, Marks> marks) {
    Exam exam("Mid-term", "c1", "2025-03-10", std::move(subjects));
    for (auto& [id, m] : marks) exam.marks[id] = m;
    return exam;
}

std::vector<int> positionsOf(const ExamResults& results) {
    std::vector<int> out;
    for (const auto& [id, r] : results) out.push_back(r.position);
    return out;
}

TEST(ComputeResults, RanksCompleteTotalsByCompetitionAndLeavesIncompleteUnranked) {
    const Exam exam =
        examOf({{"English", 100}},
               {{"a", {{"English", 90}}}, {"b", {{"English", 85}}}, {"c", {{"English", 90}}}, {"d", {}}});
    // "e" has marks under a name that is no subject: ignored, so incomplete.
    Exam withStray = exam;
    withStray.marks["e"] = {{"Maths", 95}};
    // a is passed twice but yields one result. a and c share position 1 with 90, so b with 85 is
    // third and no one is second; d and e lack an English mark and get 0.
    const ExamResults results = computeResults(withStray, {"a", "b", "c", "d", "e", "a"}, 40);
    ASSERT_EQ(results.size(), 5u);  // one per distinct id, in first-seen order
    EXPECT_EQ(results[0].first, "a");
    EXPECT_EQ(results[4].first, "e");
    EXPECT_EQ(positionsOf(results), (std::vector<int>{1, 3, 1, 0, 0}));
    EXPECT_FALSE(results[3].second.complete);
    EXPECT_EQ(results[3].second.total, 0);
    // A subject without a mark counts as missing, not as failed.
    EXPECT_TRUE(results[3].second.failed.empty());
    EXPECT_FALSE(results[4].second.complete);
}

TEST(ComputeResults, AnIncompleteHigherTotalMovesNobody) {
    const Exam exam =
        examOf({{"English", 100}, {"Maths", 100}}, {{"top", {{"English", 95}}},  // incomplete, 95
                                                    {"a", {{"English", 40}, {"Maths", 40}}},
                                                    {"b", {{"English", 30}, {"Maths", 30}}}});
    // The 95 of top exceeds the totals of 80 and 60, yet a and b still take positions 1 and 2.
    const ExamResults results = computeResults(exam, {"top", "a", "b"}, 40);
    EXPECT_EQ(positionsOf(results), (std::vector<int>{0, 1, 2}));
}

TEST(ComputeResults, TotalsEqualButForFloatingNoiseSharePosition) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double; the class sees two equal totals.
    const Exam exam = examOf(
        {{"A", 10}, {"B", 10}},
        {{"x", {{"A", 0.1}, {"B", 0.2}}}, {"y", {{"A", 0.3}, {"B", 0}}}, {"z", {{"A", 0}, {"B", 0.2}}}});
    // Makes sure the two sums really differ as doubles; if they were equal, the shared position
    // below would prove nothing.
    ASSERT_NE(0.1 + 0.2, 0.3);
    EXPECT_EQ(positionsOf(computeResults(exam, {"x", "y", "z"}, 0)), (std::vector<int>{1, 1, 3}));
}

TEST(ComputeResults, NoSubjectsGivesNothingCompleteAndGradeF) {
    // The English mark belongs to no subject of this exam. An empty subject list must not make
    // every student complete merely because nothing is missing.
    const Exam exam = examOf({}, {{"a", {{"English", 90}}}});
    const ExamResult r = computeResults(exam, {"a"}, 40)[0].second;
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.maxTotal, 0);
    EXPECT_EQ(r.position, 0);
    EXPECT_EQ(r.grade(), "F");
    EXPECT_FALSE(r.hasPassed());
}

TEST(ComputeResults, PassMarkEdges) {
    struct Case {
        double max;
        double mark;
        int passMark;
        bool failed;
    };
    // The pass mark is a percentage of the subject's maximum, not a raw mark: 20 passes at 40 when
    // the maximum is 50. The comparison uses the unrounded value, since 32.9 would otherwise round
    // to 33 and pass.
    const Case cases[] = {
        {50, 19.5, 40, true},   // 39 %
        {50, 20, 40, false},    // exactly 40 %
        {100, 32.9, 33, true},  //
        {100, 33, 33, false},   //
        {0, 0, 40, false},      // a maximum of 0 is never failed
        {60, 36, 60, false},    // 60 % at pass mark 60
    };
    for (const Case& c : cases) {
        const Exam exam = examOf({{"S", c.max}}, {{"a", {{"S", c.mark}}}});
        const ExamResult r = computeResults(exam, {"a"}, c.passMark)[0].second;
        EXPECT_EQ(!r.failed.empty(), c.failed) << c.mark << "/" << c.max << " at " << c.passMark;
        EXPECT_EQ(r.hasPassed(), !c.failed);
    }
}

TEST(ComputeResults, FailedSubjectsKeepSubjectOrderAndIncompleteNeverPasses) {
    const Exam exam =
        examOf({{"English", 100}, {"Maths", 100}, {"Science", 100}},
               {{"a", {{"Science", 10}, {"English", 20}, {"Maths", 90}}}, {"b", {{"English", 90}}}});
    const ExamResults results = computeResults(exam, {"a", "b"}, 40);
    // 20 and 10 of 100 are under the pass mark of 40, while Maths with 90 is not; the failed marks
    // still count in the total of 20 + 90 + 10.
    EXPECT_EQ(results[0].second.failed, (std::vector<std::string>{"English", "Science"}));
    EXPECT_EQ(results[0].second.total, 120);
    EXPECT_EQ(results[0].second.maxTotal, 300);
    EXPECT_FALSE(results[1].second.hasPassed());  // no failed subject, but incomplete
}

TEST(Grade, EveryBoundaryOnTheUnroundedPercentage) {
    struct Case {
        double total;
        double max;
        const char* grade;
    };
    // 449.5 of 500 is 89.9 %, which rounding to a whole percent would lift to A+. Each lower bound
    // belongs to the better grade, so exactly 80 % is an A.
    const Case cases[] = {
        {100, 100, "A+"}, {90, 100, "A+"},   {449.5, 500, "A"}, {450, 500, "A+"},
        {80, 100, "A"},   {79.99, 100, "B"}, {70, 100, "B"},    {69.9, 100, "C"},
        {60, 100, "C"},   {59.9, 100, "D"},  {50, 100, "D"},    {49.99, 100, "E"},
        {40, 100, "E"},   {39.99, 100, "F"}, {0, 100, "F"},     {5, 0, "F"},  // no maximum: 0 %
    };
    for (const Case& c : cases) {
        ExamResult r;
        r.total = c.total;
        r.maxTotal = c.max;
        EXPECT_EQ(r.grade(), c.grade) << c.total << "/" << c.max;
    }
}

}  // namespace
}  // namespace tessaro
