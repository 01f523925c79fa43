#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

#include "app/counter/sales_history.h"

namespace tessaro {

// One row of the history as drawn: a day header, a sale, or a centred note (nothing listed, or more matched
// than were listed). Rows hold their texts: drawing never reaches a record.
struct HistoryRow {
    enum class Kind { day, sale, note };
    Kind kind = Kind::sale;
    QString title;     // the date, the number and student, or the note
    QString subtitle;  // of a sale
    QString amount;    // of a sale; "-" in front for a refund
    bool refund = false;
    std::string saleId;
};

// The rows of a listed history: a day header before each sale whose day differs from the row above.
std::vector<HistoryRow> historyRows(const SalesHistory& history, const Currency& currency,
                                    const std::string& query = {});

class SalesHistoryModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role { KindRole = Qt::UserRole + 1, SubtitleRole, AmountRole, RefundRole, SaleIdRole };

    explicit SalesHistoryModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setRows(std::vector<HistoryRow> rows);
    const std::vector<HistoryRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    std::vector<HistoryRow> rows_;
};

// Draws the history's rows: day headers in the small label style, sales as cards with the receipt or (for a
// refund) the undo glyph, the number and student, the subtitle and the amount; notes centred.
class SalesHistoryDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  signals:
    void saleClicked(const QString& saleId);

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace tessaro
