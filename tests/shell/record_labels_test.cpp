/*
 * Checks the subtitle of a student and the display name of a class against a data set holding one
 * class, including ids that match none.
 */
#include "app/shell/record_labels.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(RecordLabels, ClassNameAndStudentSubtitle) {
    DataSet data;
    ClassGroup group("Grade 1", 1);
    // The blanks around the section must not reach the label, which reads "Grade 1 A".
    group.section = " A ";
    const std::string classId = group.id;
    data.classes.put(classId, group);

    struct Case {
        const char* number;
        std::string classId;
        const char* roll;
        bool active;
        const char* expected;
    };
    // An empty number or roll disappears together with its separator, and "Left" is added only for
    // an inactive student.
    const Case cases[] = {
        {"", "gone", "", true, "No class"},
        {"S-000001", classId, "4", false,
         "\u2066S-000001\u2069 · \u2068Grade 1 A\u2069 · Roll \u20664\u2069 · Left"},
        {"", classId, "x", true, "\u2068Grade 1 A\u2069 · Roll \u2066x\u2069"},
    };
    for (const Case& c : cases) {
        Student s("Ann");
        s.number = c.number;
        s.classId = c.classId;
        s.roll = c.roll;
        s.active = c.active;
        EXPECT_EQ(studentSubtitle(data, s), c.expected);
    }
    EXPECT_EQ(classNameOf(data, classId), "Grade 1 A");
    EXPECT_EQ(classNameOf(data, ""), "No class");
}

}  // namespace
}  // namespace tessaro
