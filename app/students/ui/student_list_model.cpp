#include "app/students/ui/student_list_model.h"

#include "app/data/text.h"
#include "app/shell/record_labels.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/student_list.h"

namespace tessaro {

StudentListModel::StudentListModel(const DataSet& data, QObject* parent)
    : QAbstractListModel(parent), data_(data) {}

void StudentListModel::setStudents(const std::vector<const Student*>& students) {
    beginResetModel();
    ids_.clear();
    ids_.reserve(students.size());
    for (const Student* student : students) ids_.push_back(student->id);
    endResetModel();
}

std::string StudentListModel::studentIdAt(int row) const {
    return row >= 0 && row < rowCount() ? ids_[static_cast<std::size_t>(row)] : std::string();
}

int StudentListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

QVariant StudentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Student* student = data_.students.find(ids_[static_cast<std::size_t>(index.row())]);
    if (student == nullptr) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return qs(student->name);
        case IdRole:
            return qs(student->id);
        case SubtitleRole: {
            std::string subtitle = studentSubtitle(data_, *student);
            if (!picker_ && !student->guardian.empty())
                subtitle += std::string(kMiddleDot) + student->guardian;
            return qs(subtitle);
        }
        case InitialRole:
            return qs(nameInitial(student->name));
        case PillRole: {
            if (picker_ && student->balance < 1) return {};
            const auto pill = balancePillText(*student, data_.settings.currency);
            return pill ? QVariant(qs(*pill)) : QVariant();
        }
        case OwesRole:
            return student->balance > 0;
        default:
            return {};
    }
}

}  // namespace tessaro
