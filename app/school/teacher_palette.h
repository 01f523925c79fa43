#pragma once

#include <array>
#include <cstdint>

namespace tessaro {

struct ClassGroup;
struct DataSet;

// The eight colours that stand for teachers and their classes in every school screen, as 0xRRGGBB.
struct TeacherPalette {
    static constexpr std::array<std::uint32_t, 8> colors{0x4338CA, 0x0E7490, 0xC11574, 0xD97706,
                                                         0x15803D, 0x2563EB, 0xDC2626, 0x475569};
    // The colour of a class whose teacher is none or no longer exists.
    static constexpr int kNoTeacherIndex = 7;

    // A staff member's colour number modulo 8, never negative: -1 gives 7, 9 gives 1.
    static int indexOf(std::int64_t color);
    static std::uint32_t colorOf(std::int64_t color) {
        return colors[static_cast<std::size_t>(indexOf(color))];
    }
};

// The palette index of a class: its teacher's colour, also when that teacher is inactive; kNoTeacherIndex
// when the teacher id names no staff member.
int classColorIndex(const DataSet& data, const ClassGroup& group);

}  // namespace tessaro
