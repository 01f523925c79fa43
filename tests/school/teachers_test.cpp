/*
 * Checks the teacher functions on small data sets built in memory, with no window or disk. A draft
 * gives a new member its starting values, an editor form is merged back into a member, and the
 * subtitle and rows are the texts a list shows. Each test fills its own DataSet or StaffMember,
 * calls one function and compares the result field by field, so the tests share no state and can
 * run in any order.
 */
#include "app/school/teachers.h"

#include <gtest/gtest.h>

#include "tests/school/school_fixture.h"

namespace tessaro {
namespace {

using test::addClass;
using test::addStaff;

TEST(NewTeacherDraft, ColourFollowsTheStaffCountInactiveIncluded) {
    struct Case {
        int members;
        std::int64_t color;
    };
    // The colour wraps round after eight: 3 members give 3, 8 give 0 and 9 give 1.
    const Case cases[] = {{0, 0}, {3, 3}, {8, 0}, {9, 1}};
    for (const auto& c : cases) {
        DataSet data;
        // Odd numbers are inactive. Of 9 members 5 are active, so counting just those would give
        // colour 5 instead of the expected 1.
        for (int i = 0; i < c.members; ++i)
            addStaff(data, "t" + std::to_string(i), "T", 0, /*active=*/i % 2 == 0);
        const StaffMember draft = newTeacherDraft(data);
        EXPECT_EQ(draft.color, c.color) << c.members;
        EXPECT_TRUE(draft.active);
        EXPECT_EQ(draft.name, "");
        EXPECT_EQ(draft.serviceRate, 0);
        EXPECT_EQ(draft.id.size(), 10u);
    }
}

TEST(TeacherCandidate, TrimsTheTextsAndKeepsWhatTheEditorDoesNotShow) {
    StaffMember working("Ann", 2);
    working.serviceRate = 4.5;
    TeacherForm form = teacherFormFor(working);
    EXPECT_EQ(form.name, "Ann");
    form.name = "  Anne ";
    form.phone = " 555 ";
    form.title = " Maths ";
    form.regNo = " BSc ";
    form.color = 6;
    const StaffMember candidate = teacherCandidate(working, form);
    EXPECT_EQ(candidate.id, working.id);
    EXPECT_EQ(candidate.name, "Anne");
    EXPECT_EQ(candidate.phone, "555");
    EXPECT_EQ(candidate.title, "Maths");
    EXPECT_EQ(candidate.regNo, "BSc");
    EXPECT_EQ(candidate.color, 6);
    EXPECT_EQ(candidate.serviceRate, 4.5);
    // The candidate is a separate value: the member it was made from keeps its old name.
    EXPECT_EQ(working.name, "Ann");
}

TEST(TeacherSubtitle, TitleQualificationClassesInDisplayOrderThenPhone) {
    struct Case {
        const char* title;
        const char* regNo;
        const char* phone;
        bool teaches;
        const char* subtitle;
    };
    // Names and titles stand between U+2068 and U+2069, which isolate their writing direction from
    // the text around them; the phone opens with U+2066, which forces left to right. Empty parts
    // leave no separator behind.
    const Case cases[] = {
        {"Maths", "BSc", "0300 1", true,
         "\u2068Maths\u2069 \u00B7 \u2068"
         "BSc\u2069 \u00B7 Class teacher of \u2068Grade 5 A\u2069 \u00B7 Class "
         "teacher of \u2068Grade 1\u2069 \u00B7 \u20660300 1\u2069"},
        {"", "", "", true,
         "Class teacher of \u2068Grade 5 A\u2069 \u00B7 Class teacher of \u2068Grade 1\u2069"},
        {"", "MA", "", false, "\u2068MA\u2069"},
        {"", "", "", false, ""},
    };
    for (const auto& c : cases) {
        DataSet data;
        StaffMember& member = addStaff(data, "t1", "Ann", 0);
        member.title = c.title;
        member.regNo = c.regNo;
        member.phone = c.phone;
        const std::string teacher = c.teaches ? "t1" : "t2";
        // Grade 1 is added first but has order 5, so Grade 5 A with order 1 comes before it.
        addClass(data, "g1", "Grade 1", "", 5, teacher);
        addClass(data, "g5", "Grade 5", "A", 1, teacher);
        // Order 0 would put this class first, but its teacher is t2, so it must not appear.
        addClass(data, "g9", "Grade 9", "", 0, "t2");
        EXPECT_EQ(teacherSubtitle(data, member), c.subtitle);
    }
}

TEST(TeacherRows, ActiveMembersByNameWithInitialAndColour) {
    DataSet data;
    addStaff(data, "t1", "zoe", 9);
    addStaff(data, "t2", "  ", 2);
    addStaff(data, "t3", "adam", 3, /*active=*/false);
    addStaff(data, "t4", "\xc3\xa9mile", -1);
    const auto rows = teacherRows(data);
    ASSERT_EQ(rows.size(), 3u);
    // The blank name sorts first and has no letter to show, hence the question mark.
    EXPECT_EQ(rows[0].initial, "?");
    EXPECT_EQ(rows[0].colorIndex, 2);
    EXPECT_EQ(rows[1].initial, "Z");
    EXPECT_EQ(rows[1].colorIndex, 1);
    EXPECT_EQ(rows[2].initial, "\xc3\x89");
    // Colours outside 0 to 7 wrap in both directions: 9 becomes 1 and -1 becomes 7.
    EXPECT_EQ(rows[2].colorIndex, 7);
}

}  // namespace
}  // namespace tessaro
