/*
 * Turns a sales history into the rows of a list and draws them as day headings, sale cards and
 * notes. historyRows flattens the sales into HistoryRow values with their texts already formatted,
 * SalesHistoryModel hands these out by role, and SalesHistoryDelegate sizes and paints them by
 * kind. A left button released on a sale leads back out as saleClicked with the sale's id. The row
 * heights and the insets used in painting follow the same sums, so they must change together.
 */
#include "app/counter/ui/sales_history_rows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/translate.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/list_rows.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

constexpr int kGap = 6;  // between the cards
constexpr int kPad = 14;
constexpr int kIcon = 24;
// 70 in all: the card is 64 high, and paint leaves half the gap, 3, free above and below it.
constexpr int kSaleHeight = 64 + kGap;
// 14 above the text, 16 for the text and 6 below; paint insets the heading by the same 14 and 6.
constexpr int kDayHeight = 14 + 16 + 6;
// 32 above and below, which leaves 40 for the wrapped text.
constexpr int kNoteHeight = 32 + 40 + 32;

// Positions are worked out as if reading from left to right and mirrored here within the row. In a
// row 400 wide starting at 0, an icon at x 14 and 24 wide lands at x 362 when reading from right
// to left, again 14 from the edge.
QRect placed(const QStyleOptionViewItem& option, const QRect& logical) {
    return QStyle::visualRect(option.direction, option.rect, logical);
}

HistoryRow::Kind kindOf(const QModelIndex& index) {
    return static_cast<HistoryRow::Kind>(index.data(SalesHistoryModel::KindRole).toInt());
}

}  // namespace

std::vector<HistoryRow> historyRows(const SalesHistory& history, const Currency& currency,
                                    const std::string& query) {
    std::vector<HistoryRow> rows;
    if (history.sales.empty()) {
        // Trimmed so that a query of blanks alone counts as no search and gets the "No sales yet"
        // text.
        const std::string trimmed(trimText(query));
        rows.push_back({HistoryRow::Kind::note,
                        trimmed.empty() ? qs(l10n::tr("No sales yet. Completed sales appear here."))
                                        : qs(l10n::tr("No sales match \"{query}\".", {{"query", trimmed}})),
                        {},
                        {},
                        false,
                        {}});
        return rows;
    }
    std::string day;
    for (const Sale* sale : history.sales) {
        const std::string key = dayKey(sale->time);
        // A heading is added whenever the day differs from the sale before, so sales of one day
        // must stand together in the history. Two sales of one day and then one of another give
        // heading, sale, sale, heading, sale.
        if (key != day) {
            day = key;
            rows.push_back({HistoryRow::Kind::day, qs(formatDate(sale->time)), {}, {}, false, {}});
        }
        HistoryRow row;
        row.refund = sale->kind == SaleKind::refund;
        row.title = qs(sale->customerName.empty()
                           ? isolateLtr(sale->number)
                           : isolateLtr(sale->number) + std::string(kMiddleDot) + sale->customerName);
        row.subtitle = qs(historySubtitle(*sale));
        // The minus comes from the kind of sale, not from the total, and is put on before the
        // isolation so that it stays with the figure in right-to-left text.
        row.amount = qs(isolateLtr((row.refund ? "-" : "") + formatMoney(sale->total(), currency)));
        row.saleId = sale->id;
        rows.push_back(std::move(row));
    }
    if (history.more) {
        rows.push_back({HistoryRow::Kind::note,
                        qs(l10n::tr("Showing the latest {n}. Search to find older sales, or export them from "
                                    "Reports.",
                                    {{"n", history.sales.size()}})),
                        {},
                        {},
                        false,
                        {}});
    }
    return rows;
}

void SalesHistoryModel::setRows(std::vector<HistoryRow> rows) {
    // The rows are swapped between the two reset calls, so that views drop their old indexes,
    // which may point past the end of the new list.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int SalesHistoryModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SalesHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const HistoryRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return row.title;
        case KindRole:
            return static_cast<int>(row.kind);
        case SubtitleRole:
            return row.subtitle;
        case AmountRole:
            return row.amount;
        case RefundRole:
            return row.refund;
        case SaleIdRole:
            return qs(row.saleId);
        default:
            return {};
    }
}

Qt::ItemFlags SalesHistoryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Headings and notes stay enabled but cannot be selected.
    const bool sale = rows_[static_cast<std::size_t>(index.row())].kind == HistoryRow::Kind::sale;
    return sale ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

// Heights depend on the kind alone, so no text is measured here, however long the list.
QSize SalesHistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    switch (kindOf(index)) {
        case HistoryRow::Kind::day:
            return {listRowWidth(option), kDayHeight};
        case HistoryRow::Kind::note:
            return {listRowWidth(option), kNoteHeight};
        case HistoryRow::Kind::sale:
            break;
    }
    return {listRowWidth(option), kSaleHeight};
}

void SalesHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QWidget* view = option.widget;
    const Theme& theme = currentTheme(view);
    const QString title = index.data(Qt::DisplayRole).toString();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The sides are already swapped for right-to-left here and marked absolute, so drawText does
    // not swap them again when the painter's direction changes below.
    const Qt::Alignment start = QStyle::visualAlignment(option.direction, Qt::AlignLeft | Qt::AlignVCenter);
    const Qt::Alignment end = QStyle::visualAlignment(option.direction, Qt::AlignRight | Qt::AlignVCenter);

    if (kindOf(index) == HistoryRow::Kind::day) {
        painter->setFont(textFont(TextStyle::LabelMedium, 600));
        painter->setPen(theme.scheme.outline);
        painter->drawText(option.rect.adjusted(4, 14, -4, -6), start, title);
        painter->restore();
        return;
    }
    if (kindOf(index) == HistoryRow::Kind::note) {
        painter->setFont(textFont(TextStyle::BodyMedium));
        painter->setPen(theme.scheme.onSurfaceVariant);
        painter->drawText(option.rect.adjusted(32, 32, -32, -32), Qt::AlignCenter | Qt::TextWordWrap, title);
        painter->restore();
        return;
    }

    const QRect card = option.rect.adjusted(0, kGap / 2, 0, -kGap / 2);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter->setPen(QPen(theme.scheme.outlineVariant, 1));
    painter->setBrush(hovered ? lerpColor(theme.scheme.surface, theme.scheme.primaryContainer, 0.35)
                              : theme.scheme.surface);
    // Moved in by half a pixel, so that the 1 wide outline falls on whole pixels and stays inside
    // the card.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const bool refund = index.data(SalesHistoryModel::RefundRole).toBool();
    const QColor danger = theme.colors.danger;
    const QRect icon = placed(option, QRect(card.left() + kPad, card.center().y() - kIcon / 2, kIcon, kIcon));
    painter->setFont(iconFont(kIcon));
    painter->setPen(refund ? danger : theme.scheme.onSurfaceVariant);
    painter->drawText(icon, Qt::AlignCenter, iconText(refund ? Icon::Undo : Icon::ReceiptLong));

    const QString amount = index.data(SalesHistoryModel::AmountRole).toString();
    const QFont amountFont = textFont(TextStyle::BodyMedium, 800);
    const QFontMetrics amountMetrics(amountFont);
    // The amount is measured first because it is drawn in full; the title and subtitle get what is
    // left and are shortened.
    const int amountWidth = amountMetrics.horizontalAdvance(amount);
    painter->setFont(amountFont);
    painter->setPen(refund ? danger : theme.scheme.onSurface);
    // Keeps sign, digits and currency in order in any language; the direction is set back before
    // the title, which may hold a customer's name.
    painter->setLayoutDirection(Qt::LeftToRight);
    painter->drawText(
        placed(option, QRect(card.right() - kPad - amountWidth, card.top(), amountWidth, card.height())), end,
        amount);

    const int textStart = card.left() + kPad + kIcon + 14;
    // With a card 400 wide from 0 and an amount of 60, the text starts at 52 and gets 399 - 14 -
    // 60 - 12 - 52 = 261. A very narrow card gives 0, not a negative width.
    const int width = std::max(0, card.right() - kPad - amountWidth - 12 - textStart);
    const QFont titleFont = textFont(TextStyle::BodyMedium, 600);
    const QFont subFont = textFont(TextStyle::BodySmall);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subMetrics(subFont);
    const int block = titleMetrics.height() + 2 + subMetrics.height();
    // The two lines and the 2 between them are centred as one block.
    int y = card.center().y() - block / 2;
    painter->setFont(titleFont);
    painter->setPen(theme.scheme.onSurface);
    painter->setLayoutDirection(option.direction);
    painter->drawText(placed(option, QRect(textStart, y, width, titleMetrics.height())),
                      start | Qt::TextSingleLine, titleMetrics.elidedText(title, Qt::ElideRight, width));
    y += titleMetrics.height() + 2;
    const QString subtitle = index.data(SalesHistoryModel::SubtitleRole).toString();
    painter->setFont(subFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->setLayoutDirection(option.direction);
    painter->drawText(placed(option, QRect(textStart, y, width, subMetrics.height())),
                      start | Qt::TextSingleLine, subMetrics.elidedText(subtitle, Qt::ElideRight, width));
    painter->restore();
}

bool SalesHistoryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option, const QModelIndex& index) {
    // The event type is tested before the cast below, which is valid only for mouse events. Other
    // events, other buttons and the other kinds of row go on to the base class.
    if (event->type() == QEvent::MouseButtonRelease && kindOf(index) == HistoryRow::Kind::sale) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            emit saleClicked(index.data(SalesHistoryModel::SaleIdRole).toString());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace tessaro
