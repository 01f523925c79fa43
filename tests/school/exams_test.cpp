/*
 * Takes an exam through its life on an in-memory school: drafting, saving, editing, entering
 * marks, counting progress and deleting. Changes go through a DataService, and the tests compare
 * both the stored exam and the list of touched documents, so that a refusal can be seen to leave
 * the two alone. An edit works on a copy of the exam plus rows of texts; each row remembers the
 * subject it came from, and that link decides where marks go. Typed marks and the date range are
 * calculated without a data set.
 */
#include <gtest/gtest.h>

#include "app/school/exams.h"
#include "tests/data/touched_docs.h"
#include "tests/school/school_fixture.h"

namespace tessaro {
namespace {

using test::addClass;
using test::addStudent;
using test::refusalOf;
using Marks = std::map<std::string, double>;

class ExamsTest : public ::testing::Test {
  protected:
    DataSet data;
    // Built from data, so it must stay declared after it.
    DataService service{data, [] { return LocalTime{2025, 3, 14, 9, 30}; }};

    void SetUp() override {
        addClass(data, "c1", "Grade 1", "", 1, "", {"English", "Maths"});
        addStudent(data, "s1", "c1");
        addStudent(data, "s2", "c1");
    }
    // A stored exam with English 80 and Maths 60 for s1, English 70 for s2.
    Exam& storedExam(std::vector<ExamSubject> subjects = {{"English", 100}, {"Maths", 100}}) {
        // The marks below are the same whatever subjects are passed in, so a test that passes
        // lower maxima starts with marks above them.
        Exam exam("Mid-term exam", "c1", "2025-03-10", std::move(subjects));
        exam.id = "x1";
        exam.marks["s1"] = {{"English", 80}, {"Maths", 60}};
        exam.marks["s2"] = {{"English", 70}};
        // Put straight into the data set, which skips the checks of a save and leaves the touched
        // names empty. Calling this again sets x1 back to these values.
        return data.exams.put("x1", exam);
    }
};

TEST_F(ExamsTest, ANewExamStartsWithTheClassSubjectsAtOneHundredAndToday) {
    // The date comes from the time passed in, with the hour dropped.
    const Exam draft = newExamDraft(data, "c1", LocalTime{2025, 3, 14, 9, 30});
    EXPECT_EQ(draft.date, "2025-03-14");
    EXPECT_EQ(draft.subjects, (std::vector<ExamSubject>{{"English", 100}, {"Maths", 100}}));
    EXPECT_TRUE(draft.marks.empty());
}

TEST_F(ExamsTest, SaveChecksInOrderAndStoresNothingWhenRefused) {
    struct Case {
        std::string name;
        std::string classId;
        std::vector<ExamSubject> subjects;
        const char* refusal;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Most rows hold more than one fault, to show which is reported first: name, class, missing
    // subjects, then the subjects one at a time. In the fifth row the zero maximum of the first
    // subject is reported before the blank name of the second. Repeats are found after trimming
    // and ignoring case, and the message names the later one. An empty refusal means that the save
    // goes through.
    const Case cases[] = {
        {"  ", "gone", {}, "Enter the exam name."},
        {"Final", "gone", {}, "Choose a class."},
        {"Final", "c1", {}, "Add at least one subject."},
        {"Final", "c1", {{"  ", 0}}, "Every subject needs a name."},
        {"Final", "c1", {{"Maths", 0}, {"", 10}}, "Maximum marks must be more than zero."},
        {"Final", "c1", {{"Maths", -5}}, "Maximum marks must be more than zero."},
        {"Final", "c1", {{"Maths", inf}}, "Maximum marks must be more than zero."},
        {"Final", "c1", {{"Maths", 50}, {" maths ", 50}}, "maths is listed twice."},
        {"Final", "c1", {{" Maths ", 50}, {"English", 50}}, ""},
    };
    for (const Case& c : cases) {
        Exam exam(c.name, c.classId, "2025-03-14", c.subjects);
        EXPECT_EQ(refusalOf([&] { saveExam(service, exam); }), c.refusal) << c.name;
        // A save that goes through touches exams.json once; a refused one must touch nothing.
        EXPECT_EQ(test::takeTouchedNames(service), std::string(c.refusal).empty()
                                                       ? std::vector<std::string>{"exams.json"}
                                                       : std::vector<std::string>{});
        EXPECT_EQ(data.exams.contains(exam.id), std::string(c.refusal).empty());
        if (const Exam* stored = data.exams.find(exam.id)) {
            // The accepted case was typed as " Maths ", so this shows that the name is trimmed
            // before it is stored.
            EXPECT_EQ(stored->subjects[0].name, "Maths");
        }
    }
}

// Each case edits the stored exam (English, Maths) and says where the marks end up.
TEST_F(ExamsTest, EditedRowsKeepTheMarksOfTheSubjectTheyCameFrom) {
    using Rows = std::vector<ExamSubjectRow>;
    // A row holds the subject it came from, or nothing when it is new, then the name and the
    // maximum as typed.
    struct Case {
        const char* what;
        Rows rows;
        std::map<std::string, Marks> marks;
    };
    // Swapping the names shows that the new marks must be built from the old ones as a whole:
    // renaming English to Maths first would overwrite the 60 with 80. A student whose only mark
    // goes with a removed subject keeps an empty entry, as s2 does in "remove first, add last".
    const Case cases[] = {
        {"untouched",
         {{"English", "English", "100"}, {"Maths", "Maths", "100"}},
         {{"s1", {{"English", 80}, {"Maths", 60}}}, {"s2", {{"English", 70}}}}},
        {"rename",
         {{"English", "English", "100"}, {"Maths", "Mathematics", "100"}},
         {{"s1", {{"English", 80}, {"Mathematics", 60}}}, {"s2", {{"English", 70}}}}},
        {"swap names",
         {{"English", "Maths", "100"}, {"Maths", "English", "100"}},
         {{"s1", {{"Maths", 80}, {"English", 60}}}, {"s2", {{"Maths", 70}}}}},
        // Removing the first row and adding a last one: Maths keeps its own marks, the new row has none.
        {"remove first, add last",
         {{"Maths", "Maths", "100"}, {std::nullopt, "Science", "100"}},
         {{"s1", {{"Maths", 60}}}, {"s2", {}}}},
        {"remove", {{"English", "English", "100"}}, {{"s1", {{"English", 80}}}, {"s2", {{"English", 70}}}}},
        {"add",
         {{"English", "English", "100"}, {"Maths", "Maths", "100"}, {std::nullopt, "Art", "100"}},
         {{"s1", {{"English", 80}, {"Maths", 60}}}, {"s2", {{"English", 70}}}}},
        // A new row named like a removed subject starts empty: marks follow rows, not names.
        {"replace by name",
         {{"English", "English", "100"}, {std::nullopt, "Maths", "100"}},
         {{"s1", {{"English", 80}}}, {"s2", {{"English", 70}}}}},
        {"reorder",
         {{"Maths", " Maths ", "100"}, {"English", "English", "100"}},
         {{"s1", {{"English", 80}, {"Maths", 60}}}, {"s2", {{"English", 70}}}}},
    };
    for (const Case& c : cases) {
        // Resets the exam for each case, since the edit before it has changed the stored one.
        Exam& stored = storedExam();
        const Exam working = stored.copy();
        Exam& saved = applyExamEdit(service, working, " Final exam ", c.rows);
        EXPECT_EQ(&saved, &stored) << c.what;  // replaced in place
        EXPECT_EQ(saved.name, "Final exam");
        EXPECT_EQ(saved.marks, c.marks) << c.what;
    }
}

TEST_F(ExamsTest, AMaximumIsShownInFullAndSavedUnchanged) {
    Exam& stored = storedExam({{"English", 12.34}, {"Maths", 100}});
    // The fixture's marks of 80 and 70 for English are above 12.34, and a maximum below a mark is
    // refused, so they have to go first.
    stored.marks.clear();
    const auto rows = examSubjectRows(stored);
    EXPECT_EQ(rows[0].maxText, "12.34");
    EXPECT_EQ(rows[1].maxText, "100");
    // The rows go back just as they were made, so a maximum rounded for display would come back
    // changed.
    applyExamEdit(service, stored.copy(), stored.name, rows);
    EXPECT_EQ(data.exams.find("x1")->subjects[0].max, 12.34);
    // A decimal comma is a decimal point.
    auto typed = rows;
    // The same row is read again with only the text of its maximum changed.
    typed[0].maxText = "12,5";
    applyExamEdit(service, data.exams.find("x1")->copy(), stored.name, typed);
    EXPECT_EQ(data.exams.find("x1")->subjects[0].max, 12.5);
    EXPECT_EQ(fullNumberText(0.1 + 0.2), "0.30000000000000004");  // in full, so that it reads back the same
    EXPECT_EQ(fullNumberText(12.5), "12.5");
}

TEST_F(ExamsTest, AMaximumBelowAMarkEnteredIsRefused) {
    Exam& stored = storedExam();
    // The highest mark sets the limit: s1 has 60 in Maths, and now s2 has 72.5.
    stored.marks["s2"]["Maths"] = 72.5;
    struct Case {
        const char* maths;
        const char* refusal;
    };
    // A maximum of 72.4 would still do for s1 but not for s2, and the message gives the highest
    // mark. Equal to that mark is enough. Text that is no number gets the message for a maximum
    // that is not above zero.
    const Case cases[] = {
        {"50", "Maths already has a mark of 72.5. Enter a maximum of at least 72.5."},
        {"72.4", "Maths already has a mark of 72.5. Enter a maximum of at least 72.5."},
        {"letters", "Maximum marks must be more than zero."},
        {"72.5", ""},
    };
    for (const Case& c : cases) {
        const std::vector<ExamSubjectRow> rows = {{"English", "English", "100"}, {"Maths", "Maths", c.maths}};
        EXPECT_EQ(refusalOf([&] { applyExamEdit(service, data.exams.find("x1")->copy(), "Mid-term", rows); }),
                  c.refusal);
    }
    // Only the last case was accepted, so its maximum is the one stored.
    EXPECT_EQ(data.exams.find("x1")->subjects[1].max, 72.5);
    EXPECT_EQ(data.exams.find("x1")->marks["s2"]["Maths"], 72.5);
}

TEST_F(ExamsTest, ARefusedEditLeavesTheStoredExam) {
    Exam& stored = storedExam();
    // A full copy, while stored still refers to the exam in the data set, so the last check
    // compares every compared field before and after.
    const Exam before = stored;
    EXPECT_EQ(refusalOf([&] {
                  // Both the new name and the first row are fine on their own, so an edit that
                  // wrote as it checked would leave traces in the stored exam.
                  applyExamEdit(service, stored.copy(), "Final",
                                {{"English", "Maths", "100"}, {"Maths", "maths", "100"}});
              }),
              "maths is listed twice.");
    EXPECT_EQ(stored, before);
}

TEST_F(ExamsTest, MarksAreSetClearedAndCheckedAgainstTheMaximum) {
    storedExam({{"English", 50}, {"Maths", 12.5}});
    // The maximum itself is allowed. s3 has no entry yet, so setting the mark has to create one.
    setExamMark(service, "x1", "s3", "English", 50);
    EXPECT_EQ(data.exams.find("x1")->marks["s3"]["English"], 50);
    EXPECT_EQ(test::takeTouchedNames(service), std::vector<std::string>{"exams.json"});
    setExamMark(service, "x1", "s3", "English", std::nullopt);
    // Reading with [] would itself add an empty entry, so this shows that no mark is left, not
    // that the entry stayed.
    EXPECT_TRUE(data.exams.find("x1")->marks["s3"].empty());
    EXPECT_EQ(test::takeTouchedNames(service), std::vector<std::string>{"exams.json"});
    struct Case {
        const char* subject;
        double mark;
        const char* refusal;
    };
    // The subject must match exactly, case included. NaN needs its own row because every ordered
    // comparison with it is false, so a test for "below 0 or above the maximum" would let it
    // through.
    const Case cases[] = {
        {"english", 10, "Choose a subject."},
        {"English", 50.5, "Marks for English must be between 0 and 50."},
        {"English", -1, "Marks for English must be between 0 and 50."},
        {"Maths", 13, "Marks for Maths must be between 0 and 12.5."},
        {"English", std::numeric_limits<double>::quiet_NaN(), "Marks for English must be between 0 and 50."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusalOf([&] { setExamMark(service, "x1", "s1", c.subject, c.mark); }), c.refusal);
    }
    // The stored 80 and 60 are above the maxima of 50 and 12.5 given here; refused entries must
    // not correct or drop them.
    EXPECT_EQ(data.exams.find("x1")->marks["s1"], (Marks{{"English", 80}, {"Maths", 60}}));
    EXPECT_EQ(test::takeTouchedNames(service), std::vector<std::string>{});  // refusals touch nothing
    EXPECT_EQ(refusalOf([&] { setExamMark(service, "gone", "s1", "English", 1); }), "This exam was deleted.");
}

TEST(ParseMarkEntry, TypedMarks) {
    struct Case {
        const char* text;
        MarkEntry::Kind kind;
        double value;
    };
    using K = MarkEntry::Kind;
    // Blank text clears the mark, which differs from typing 0. A single comma is a decimal point,
    // two are no number. NaN and Infinity are refused although common number readers accept those
    // words.
    const Case cases[] = {
        {"", K::clear, 0},           {"  ", K::clear, 0},      {"50", K::value, 50},
        {"12,5", K::value, 12.5},    {" 7.5 ", K::value, 7.5}, {"0", K::value, 0},
        {"50.5", K::invalid, 0},     {"-1", K::invalid, 0},    {"NaN", K::invalid, 0},
        {"Infinity", K::invalid, 0}, {"abc", K::invalid, 0},   {"1,2,3", K::invalid, 0},
    };
    for (const Case& c : cases) {
        const MarkEntry entry = parseMarkEntry(c.text, 50);
        EXPECT_EQ(entry.kind, c.kind) << c.text;
        // Entries that clear or are invalid carry the value 0, so the kind has to be looked at
        // before the value.
        EXPECT_EQ(entry.value, c.value) << c.text;
    }
}

TEST(ExamDateRange, WidensToTakeInAStoredDate) {
    const LocalTime now{2025, 3, 14, 9, 30};
    struct Case {
        const char* date;
        LocalTime first, last, initial;
    };
    // The usual range runs from 1 January five years back to 31 December of next year. A stored
    // date outside moves only the end it lies beyond, and without a date the picker starts on
    // today.
    const Case cases[] = {
        {"2024-06-01", LocalTime::date(2020, 1, 1), LocalTime::date(2026, 12, 31),
         LocalTime::date(2024, 6, 1)},
        {"2015-06-01", LocalTime::date(2015, 6, 1), LocalTime::date(2026, 12, 31),
         LocalTime::date(2015, 6, 1)},
        {"2030-01-02", LocalTime::date(2020, 1, 1), LocalTime::date(2030, 1, 2), LocalTime::date(2030, 1, 2)},
        {"", LocalTime::date(2020, 1, 1), LocalTime::date(2026, 12, 31), LocalTime::date(2025, 3, 14)},
    };
    for (const Case& c : cases) {
        Exam exam("E", "c1", c.date, {});
        const DateRange range = examDateRange(exam, now);
        EXPECT_EQ(range.first, c.first) << c.date;
        EXPECT_EQ(range.last, c.last) << c.date;
        EXPECT_EQ(range.initial, c.initial) << c.date;
    }
}

TEST_F(ExamsTest, ProgressCountsCompleteAverageAndPasses) {
    Exam& exam = storedExam({{"English", 50}});
    // s1 has 45 of 50 = 90% and s2 has 30 of 50 = 60%, which average 75. "left" is no student of
    // the class; counted, the 100% would raise the average to 83.3.
    exam.marks = {{"s1", {{"English", 45}}}, {"s2", {{"English", 30}}}, {"left", {{"English", 50}}}};
    ExamProgress p = examProgress(data, exam);
    EXPECT_EQ(p.students, 2);
    // One mark makes a student complete here, because the exam has only English although the class
    // also has Maths.
    EXPECT_EQ(p.complete, 2);
    EXPECT_EQ(p.passed, 2);
    EXPECT_DOUBLE_EQ(*p.average, 75.0);
    exam.marks.clear();
    p = examProgress(data, exam);
    EXPECT_EQ(p.complete, 0);
    // With no complete student there is nothing to average, so the result is empty, not 0.
    EXPECT_EQ(p.average, std::nullopt);
}

TEST_F(ExamsTest, DeleteTakesTheMarksAlong) {
    storedExam();
    EXPECT_TRUE(deleteExam(service, "x1"));
    EXPECT_EQ(test::takeTouchedNames(service), std::vector<std::string>{"exams.json"});
    // An exam that is already gone gives false, not the refusal that setting a mark on it gives.
    EXPECT_FALSE(deleteExam(service, "x1"));
    EXPECT_TRUE(data.exams.empty());
}

}  // namespace
}  // namespace tessaro
