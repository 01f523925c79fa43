#pragma once

#include <QAbstractListModel>
#include <QString>
#include <optional>
#include <vector>

#include "app/shell/ui/icons.h"
#include "app/shell/ui/tone.h"

namespace tessaro {

// A button drawn on a row by RowListDelegate: a bare icon (its text is the tooltip and the accessible name)
// or a tonal button with the icon before its text.
struct RowListButton {
    QString key;  // handed back when the button is clicked
    Icon icon = Icon::MoreHoriz;
    QString text;
    bool tonal = false;

    bool operator==(const RowListButton&) const = default;
};

// One row of a long list as it is drawn: its texts taken from the data when the list was last filled, so that
// drawing never looks a record up (a load or a restore may have replaced it).
struct RowListItem {
    QString id;
    QString title;
    QString subtitle;          // cut to the delegate's lines
    QString initial;           // the avatar's letter; when empty, the leading icon if there is one
    std::optional<Icon> icon;  // the leading icon of a row without an avatar
    ToneRole iconTone = ToneRole::Primary;
    QString amount;                      // at the end of the row, before the buttons
    std::optional<ToneRole> amountTone;  // nothing: the text's own colour
    int amountWeight = 700;
    bool amountBesideTitle = false;  // on the title's line (narrow rows) rather than at the row's end
    bool amountPill = false;         // in a pill tinted with its tone (a status rather than a figure)
    std::vector<RowListButton> buttons;

    bool operator==(const RowListItem&) const = default;
};

// The rows of a list drawn by RowListDelegate. Filling it again with the same rows in the same order
// announces only the rows whose texts changed, so that a change notification repaints what it touched and
// nothing is laid out again; rows added, removed or moved reset the list, which costs no more than its
// visible rows.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role { IdRole = Qt::UserRole + 1 };

    explicit RowListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setRows(std::vector<RowListItem> rows);
    const std::vector<RowListItem>& rows() const { return rows_; }
    // The row at `row`, or nothing past the end.
    const RowListItem* rowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<RowListItem> rows_;
};

}  // namespace tessaro
