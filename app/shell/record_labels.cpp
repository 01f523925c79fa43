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
    // The class name and the roll are written by users: isolated, a Latin "5 A" or a roll "12b" keeps its
    // order in an Arabic line, and an Arabic class name does not turn an English line around.
    const ClassGroup* group = data.classes.find(student.classId);
    line += group != nullptr ? isolateUserText(classLabel(*group)) : l10n::tr("No class");
    if (!student.roll.empty()) line += " · " + l10n::translate("Roll {n}", {{"n", isolateLtr(student.roll)}});
    if (!student.active) line += " · " + l10n::tr("Left");
    return line;
}

}  // namespace tessaro
