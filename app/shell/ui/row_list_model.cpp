/*
 * Keeps the rows by value and, when they are replaced, compares ids: the same ids in the same
 * order give dataChanged for the rows that differ, anything else a reset. The delegate reads whole
 * rows through rowAt, so data() serves just the title, the id and the text for screen readers.
 */
#include "app/shell/ui/row_list_model.h"

#include <algorithm>

namespace tessaro {

void RowListModel::setRows(std::vector<RowListItem> rows) {
    // The sizes are compared first, because std::equal reads as many rows from rows_ as there are
    // in rows.
    const bool sameRows = rows.size() == rows_.size() &&
                          std::equal(rows.begin(), rows.end(), rows_.begin(),
                                     [](const RowListItem& a, const RowListItem& b) { return a.id == b.id; });
    if (!sameRows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // Runs of changed rows, each announced once.
    std::size_t at = 0;
    while (at < rows.size()) {
        if (rows[at] == rows_[at]) {
            ++at;
            continue;
        }
        const std::size_t first = at;
        while (at < rows.size() && !(rows[at] == rows_[at])) {
            rows_[at] = std::move(rows[at]);
            ++at;
        }
        // Of rows 0 to 4 with 1, 2 and 4 changed, two signals go out: 1 to 2, then 4 to 4.
        emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(at - 1)));
    }
}

const RowListItem* RowListModel::rowAt(int row) const {
    return row >= 0 && row < rowCount() ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    const RowListItem* row = rowAt(index.row());
    if (!index.isValid() || row == nullptr) return {};
    switch (role) {
        case Qt::DisplayRole:
            return row->title;
        case Qt::AccessibleTextRole: {
            QStringList parts{row->title, row->subtitle, row->amount};
            // Empty parts go, so that a row without a subtitle reads "Rent, 50" and not "Rent, ,
            // 50".
            parts.removeAll(QString());
            return parts.join(QStringLiteral(", "));
        }
        case IdRole:
            return row->id;
        default:
            return {};
    }
}

}  // namespace tessaro
