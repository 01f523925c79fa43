#include "app/school/teacher_palette.h"

#include "app/data/data_set.h"

namespace tessaro {

int TeacherPalette::indexOf(std::int64_t color) {
    // The remainder keeps the sign of the number; shifting it up once makes it an index for every int64.
    const std::int64_t r = color % 8;
    return static_cast<int>(r < 0 ? r + 8 : r);
}

int classColorIndex(const DataSet& data, const ClassGroup& group) {
    const StaffMember* teacher = data.staff.find(group.teacherId);
    return teacher ? TeacherPalette::indexOf(teacher->color) : TeacherPalette::kNoTeacherIndex;
}

}  // namespace tessaro
