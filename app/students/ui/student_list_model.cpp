/*
 * Turns students into rows of ready-made display text and serves them to a view by role.
 * setStudents copies what it needs and keeps no Student pointers, so a later change to a student
 * shows only after it is called again. Formatting happens there once, and data() just reads the
 * stored rows.
 */
#include "app/students/ui/student_list_model.h"

#include "app/data/text.h"
#include "app/shell/languages.h"
#include "app/shell/record_labels.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/student_list.h"

namespace tessaro {

void StudentListModel::setStudents(const DataSet& data, const std::vector<const Student*>& students) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(students.size());
    for (const Student* student : students) {
        StudentRow row;
        row.id = qs(student->id);
        row.name = qs(student->name);
        std::string subtitle = studentSubtitle(data, *student);
        // A picker leaves the guardian out of the subtitle.
        if (!picker_ && !student->guardian.empty())
            subtitle += std::string(kMiddleDot) + isolateUserText(student->guardian);
        row.subtitle = qs(subtitle);
        row.initial = qs(nameInitial(student->name));
        // A picker asks for a pill only from a balance of 1 up. Other lists ask for every student,
        // and balancePillText may still return none. `owes` is set apart from the pill, for a
        // balance above zero.
        if (!picker_ || student->balance >= 1) {
            if (const auto pill = balancePillText(*student, data.settings.currency)) row.pill = qs(*pill);
        }
        row.owes = student->balance > 0;
        rows_.push_back(std::move(row));
    }
    endResetModel();
}

// A row out of range, such as -1 for no selection, gives an empty id.
std::string StudentListModel::studentIdAt(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].id.toStdString()
                                        : std::string();
}

int StudentListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant StudentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const StudentRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return row.name;
        case IdRole:
            return row.id;
        case SubtitleRole:
            return row.subtitle;
        case InitialRole:
            return row.initial;
        case PillRole:
            // An empty pill becomes an invalid QVariant, so a reader can tell "no pill" from a
            // text.
            return row.pill.isEmpty() ? QVariant() : QVariant(row.pill);
        case OwesRole:
            return row.owes;
        default:
            return {};
    }
}

}  // namespace tessaro
