/*
 * Checks how a teacher's colour number selects one of eight palette colours and how a class takes
 * its colour from its teacher. Any 64-bit number must give an index from 0 to 7.
 */
#include "app/school/teacher_palette.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/data/data_set.h"
#include "tests/school/school_fixture.h"

namespace tessaro {
namespace {

using test::addClass;
using test::addStaff;

TEST(TeacherPalette, ColourNumberModuloEightIsNeverNegative) {
    struct Case {
        std::int64_t color;
        int index;
    };
    // In C++ the remainder keeps the sign of the dividend, so -1 % 8 is -1 and would point before
    // the table; the expected index is 7. The smallest 64-bit value is a multiple of 8 and gives
    // 0.
    const Case cases[] = {
        {0, 0},
        {7, 7},
        {8, 0},
        {9, 1},
        {13, 5},
        {-1, 7},
        {-8, 0},
        {-9, 7},
        {std::numeric_limits<std::int64_t>::min(), 0},
        {std::numeric_limits<std::int64_t>::max(), 7},
    };
    for (const auto& c : cases) EXPECT_EQ(TeacherPalette::indexOf(c.color), c.index) << c.color;
}

TEST(TeacherPalette, HoldsTheEightColoursInIndexOrder) {
    EXPECT_EQ(TeacherPalette::colors[0], 0x4338CAu);
    EXPECT_EQ(TeacherPalette::colors[5], 0x2563EBu);
    EXPECT_EQ(TeacherPalette::colors[7], 0x475569u);
    EXPECT_EQ(TeacherPalette::colorOf(-1), 0x475569u);
}

TEST(TeacherPalette, ClassTakesItsTeachersColourOrTheLastWithoutOne) {
    DataSet data;
    addStaff(data, "t1", "Ann", 13);
    addStaff(data, "t2", "Bob", 2, /*active=*/false);
    struct Case {
        const char* teacherId;
        int index;
    };
    // Index 7 doubles as the fallback, so a class without a teacher looks like one whose teacher
    // has colour 7.
    const Case cases[] = {
        {"t1", 5},    // colour 13
        {"t2", 2},    // an inactive teacher still colours the class
        {"gone", 7},  // a teacher who was deleted
        {"", 7},      // no teacher
    };
    for (const auto& c : cases) {
        // Each round stores the class under the same id, so it takes the place of the previous
        // case's class.
        const ClassGroup& group = addClass(data, "c", "Grade 1", "", 1, c.teacherId);
        EXPECT_EQ(classColorIndex(data, group), c.index) << c.teacherId;
    }
}

}  // namespace
}  // namespace tessaro
