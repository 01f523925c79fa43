#include "app/shell/record_labels.h"

#include "app/shell/languages.h"
#include "app/shell/translate.h"

namespace tessaro {

std::string classNameOf(const DataSet& data, std::string_view classId) {
    if (const ClassGroup* group = data.classes.find(std::string(classId))) return classLabel(*group);
    return l10n::tr("No class");
}

std::string studentSubtitle(const DataSet& data, const Student& student) {
    std::string line;
    if (!student.number.empty()) line = isolateLtr(student.number) + " · ";
    line += classNameOf(data, student.classId);
    if (!student.roll.empty()) line += " · " + l10n::translate("Roll {n}", {{"n", student.roll}});
    if (!student.active) line += " · " + l10n::tr("Left");
    return line;
}

}  // namespace tessaro
