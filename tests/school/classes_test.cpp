/*
 * Follows a class from a new draft to the texts of its form, back to a candidate for saving, and
 * on to the card that shows it. The form holds texts, so reading the fee and the order has tables
 * of its own, with an empty optional for a text that does not read. The candidate treats the two
 * differently: an unreadable fee is refused, an unreadable order leaves the old one. Subject lists
 * are compared ignoring case when one is added, but exactly when one is removed or the list is
 * normalised.
 */
#include "app/school/classes.h"

#include <gtest/gtest.h>

#include "app/data/user_error.h"
#include "tests/school/school_fixture.h"

namespace tessaro {
namespace {

using test::addClass;
using test::addStaff;
using test::addStudent;
using Subjects = std::vector<std::string>;

TEST(NewClassDraft, ComesAfterTheLastClassWithTheFirstClassesSubjects) {
    DataSet empty;
    const ClassGroup first = newClassDraft(empty);
    EXPECT_EQ(first.order, 1);
    EXPECT_TRUE(first.subjects.empty());
    EXPECT_EQ(first.name, "");
    EXPECT_EQ(first.teacherId, "");
    EXPECT_EQ(first.monthlyFee, 0);
    EXPECT_EQ(first.id.size(), 10u);

    DataSet data;
    // The class with the higher order is added first and has the lower id, so taking the first one
    // stored would give Art.
    addClass(data, "a", "Grade 2", "", 5, "", {"Art"});
    addClass(data, "b", "Grade 1", "", 2, "", {"Maths", "English"});
    const ClassGroup draft = newClassDraft(data);
    EXPECT_EQ(draft.order, 3);
    EXPECT_EQ(draft.subjects, (Subjects{"Maths", "English"}));  // the first in display order, not in the map
}

TEST(ClassForm, ShowsNoFeeForZeroAndTheOrderAsDigits) {
    DataSet data;
    ClassGroup& group = addClass(data, "a", "Grade 5", "A", -3, "t1", {"Maths"});
    ClassForm form = classFormFor(group, kDefaultCurrency);
    EXPECT_EQ(form.fee, "");
    EXPECT_EQ(form.order, "-3");
    EXPECT_EQ(form.teacherId, "t1");
    // Fees are held in hundredths of the currency unit: 150050 is shown as 1500.50.
    group.monthlyFee = 150050;
    form = classFormFor(group, kDefaultCurrency);
    EXPECT_EQ(form.fee, "1500.50");
}

TEST(ClassFee, EmptyIsZeroAndLettersDoNotRead) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> fee;
    };
    // Blank text means no fee. Spaces, the currency sign and the thousands comma are ignored, so "
    // $1,200 " gives 1200 * 100 = 120000. A minus sign is read, but an exponent is not.
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"12.5", 1250},
        {" $1,200 ", 120000},
        {"-5", -500},
        {"abc", std::nullopt},
        {"1e13", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseClassFee(c.text, kDefaultCurrency), c.fee) << c.text;
}

TEST(ClassOrder, AnyWholeNumberThatFitsSixtyFourBits) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> order;
    };
    // One sign may stand before the digits and spaces around them are ignored. The largest value
    // that fits is accepted and the next one is not, so a reader that stops at the limit would
    // fail here.
    const Case cases[] = {
        {"4", 4},
        {" -3 ", -3},
        {"+7", 7},
        {"0", 0},
        {"9223372036854775807", 9223372036854775807},
        {"9223372036854775808", std::nullopt},  // overflows: not an order, not the largest one
        {"-99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"2.5", std::nullopt},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseClassOrder(c.text), c.order) << c.text;
}

TEST(ClassCandidate, TakesTheTrimmedTextsAndKeepsTheOrderWhenItDoesNotRead) {
    DataSet data;
    // A copy, so the candidate is built from values that do not change with the data set.
    const ClassGroup working = addClass(data, "a", "Old", "", 4);
    struct Case {
        const char* order;
        std::int64_t expected;
    };
    // The working class has order 4, which is what the three texts that do not read, the
    // overflowing one included, must leave.
    const Case cases[] = {{"-3", -3}, {"x", 4}, {"", 4}, {"99999999999999999999", 4}};
    for (const auto& c : cases) {
        ClassForm form{"  Grade 5 ", " A ", " 20 ", c.order, "t1", {" Maths"}};
        const ClassGroup candidate = classCandidate(working, form, kDefaultCurrency);
        EXPECT_EQ(candidate.id, "a");
        EXPECT_EQ(candidate.name, "Grade 5");
        EXPECT_EQ(candidate.section, "A");
        EXPECT_EQ(candidate.monthlyFee, 2000);
        EXPECT_EQ(candidate.teacherId, "t1");
        EXPECT_EQ(candidate.order, c.expected) << c.order;
        EXPECT_EQ(candidate.subjects, (Subjects{" Maths"}));  // normalised by the save
    }
}

TEST(ClassCandidate, RefusesAFeeThatDoesNotRead) {
    DataSet data;
    const ClassGroup working = addClass(data, "a", "Old", "", 4);
    ClassForm form{"Grade 5", "", "ten", "1", "", {}};
    try {
        classCandidate(working, form, kDefaultCurrency);
        // Without this the test would pass when nothing is thrown. FAIL records the failure and
        // returns, so the catch below does not swallow it.
        FAIL() << "no error";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), "Enter the fee as a number.");
    }
}

TEST(ClassSubjects, AddingSkipsBlanksAndSubjectsListedIgnoringCase) {
    struct Case {
        Subjects before;
        const char* typed;
        bool added;
        Subjects after;
    };
    // The typed text is trimmed before it is compared and stored. A false result means that the
    // list is as it was.
    const Case cases[] = {
        {{}, " Maths ", true, {"Maths"}},
        {{"Maths"}, "maths", false, {"Maths"}},
        {{"Maths"}, "   ", false, {"Maths"}},
        {{"Maths"}, "Art", true, {"Maths", "Art"}},
        {{"\xc3\x89tude"}, "\xc3\xa9tude", false, {"\xc3\x89tude"}},  // case beyond ASCII
    };
    for (const auto& c : cases) {
        Subjects list = c.before;
        EXPECT_EQ(addSubject(list, c.typed), c.added) << c.typed;
        EXPECT_EQ(list, c.after) << c.typed;
    }
}

TEST(ClassSubjects, RemovingTakesTheFirstEqualEntryOnly) {
    Subjects list{"Maths", "Art", "Maths"};
    removeSubject(list, "Maths");
    EXPECT_EQ(list, (Subjects{"Art", "Maths"}));
    // Nothing equals "maths" exactly, so the list stays the same, although addSubject would take
    // it for a repeat.
    removeSubject(list, "maths");
    EXPECT_EQ(list, (Subjects{"Art", "Maths"}));
}

TEST(ClassSubjects, NormalisingTrimsDropsEmptyAndExactRepeats) {
    // Trimming comes first, which makes " Maths" and "Maths" exact repeats, of which one stays.
    // "maths" differs in case and is kept.
    EXPECT_EQ(normaliseSubjects({" Maths", "Maths", "maths", "", "  "}), (Subjects{"Maths", "maths"}));
    EXPECT_EQ(normaliseSubjects({}), Subjects{});
}

TEST(ClassCards, ShowTeacherColourStudentsAndSubjectsInDisplayOrder) {
    DataSet data;
    addStaff(data, "t1", "Ann", 13, /*active=*/false);
    // The class with order 2 is added first so that display order differs from the order of
    // adding, and its teacher id matches no staff member.
    addClass(data, "b", "Grade 2", "B", 2, "gone");
    addClass(data, "a", "Grade 1", " A ", 1, "t1", {"Maths", "Art"});
    addStudent(data, "s1", "a");
    addStudent(data, "s2", "a");
    addStudent(data, "s3", "a", /*active=*/false);
    const auto cards = classCards(data);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].label, "Grade 1 A");
    // Stops the test here when there is no teacher, since the next check reads the name through
    // the pointer.
    ASSERT_NE(cards[0].teacher, nullptr);
    EXPECT_EQ(cards[0].teacher->name, "Ann");  // inactive, still named
    EXPECT_EQ(cards[0].colorIndex, 5);
    // The inactive third student is left out of the count.
    EXPECT_EQ(cards[0].students, 2u);
    EXPECT_EQ(cards[0].subjectCount, 2u);
    // Each name stands between the Unicode marks U+2068 and U+2069, which isolate its text
    // direction, so a right-to-left name cannot reorder the dot or its neighbours.
    EXPECT_EQ(cards[0].subjectLine,
              "\u2068Maths\u2069 \u00B7 \u2068"
              "Art\u2069");
    EXPECT_EQ(cards[1].label, "Grade 2 B");
    EXPECT_EQ(cards[1].teacher, nullptr);  // "No class teacher"
    EXPECT_EQ(cards[1].colorIndex, 7);
    EXPECT_EQ(cards[1].students, 0u);
    EXPECT_EQ(cards[1].subjectLine, "");
}

}  // namespace
}  // namespace tessaro
