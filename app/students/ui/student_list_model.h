#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

// The rows of the students list: one student each, looked up by id in the data set whenever a row is drawn.
class StudentListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        SubtitleRole,  // studentSubtitle and the guardian
        InitialRole,   // the avatar's letter
        PillRole,      // "Owes {n}" / "Advance {n}", or nothing
        OwesRole,      // true when the pill is the owing one
    };

    explicit StudentListModel(const DataSet& data, QObject* parent = nullptr);

    // The picker's rows: no guardian in the subtitle, and only the owing pill.
    void setPickerRows(bool picker) { picker_ = picker; }

    // Shows these students, in this order.
    void setStudents(const std::vector<const Student*>& students);
    std::string studentIdAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    const DataSet& data_;
    std::vector<std::string> ids_;
    bool picker_ = false;
};

}  // namespace tessaro
