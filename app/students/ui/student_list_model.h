#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

// One listed student as the row shows it, taken from the data when the list was last refreshed.
struct StudentRow {
    QString id;
    QString name;
    QString subtitle;  // studentSubtitle and, outside the picker, the guardian
    QString initial;   // the avatar's letter
    QString pill;      // "Owes {n}" / "Advance {n}", or empty
    bool owes = false;
};

// The rows of the students list (and the picker), rebuilt from the data on every refresh. Rows hold their
// texts, as every list's model does: drawing never looks anything up, so a row never reaches a record that a
// load or restore has replaced.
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

    explicit StudentListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // The picker's rows: no guardian in the subtitle, and only the owing pill.
    void setPickerRows(bool picker) { picker_ = picker; }

    // Shows these students, in this order.
    void setStudents(const DataSet& data, const std::vector<const Student*>& students);
    std::string studentIdAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<StudentRow> rows_;
    bool picker_ = false;
};

}  // namespace tessaro
