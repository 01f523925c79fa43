/*
 * Draws the rows of the item list as cards and turns clicks on them into requests. layoutRow
 * places everything as if the row ran left to right, and painting mirrors the pieces for
 * right-to-left rows. Clicks and tooltips find the stock button through countButtonRect, which
 * repeats the button's part of that layout, so the two must change together. Painting, clicks and
 * tooltips use the same test for a button: the row's stock text is not empty. Nothing is opened
 * here; the signals carry the row number to whoever listens.
 */
#include "app/catalogue/ui/item_row_delegate.h"

#include "app/shell/ui/list_rows.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "app/catalogue/ui/catalogue_icons.h"
#include "app/catalogue/ui/item_list_model.h"
#include "app/shell/translate.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

constexpr int kCardGap = 4;  // above and below each card
constexpr int kPadding = 16;
constexpr int kLeadSize = 40;
constexpr int kButtonSize = 40;
constexpr int kPillHeight = 22;

// A row 80 high that starts at y 0 gives a card 72 high, from y 4 to y 75.
QRect cardRect(const QRect& rowRect) {
    return rowRect.adjusted(0, kCardGap, 0, -kCardGap);
}

// The rectangles of a row laid out left to right; painting mirrors them for right-to-left rows.
struct RowGeometry {
    QRect card;
    QRect lead;
    // The button and the pill stay null rectangles for an item without stock text.
    QRect button;
    QRect pill;
    QRect text;
};

// Works inwards from both ends and gives the text what is left. For a row 400 wide at x 0 the icon
// takes x 16 to 55 and the text starts at 70. A stock text 44 wide makes a pill of 60: the button
// starts at 351, the pill at 287, and the text is 205 wide. Without stock text it is 313 wide.
RowGeometry layoutRow(const QRect& rowRect, const QString& stockText, const QFont& pillFont) {
    RowGeometry g;
    g.card = cardRect(rowRect);
    const int midY = g.card.center().y();
    g.lead = QRect(g.card.left() + kPadding, midY - kLeadSize / 2, kLeadSize, kLeadSize);
    int textRight = g.card.right() - kPadding;
    if (!stockText.isEmpty()) {
        g.button = QRect(g.card.right() - 8 - kButtonSize, midY - kButtonSize / 2, kButtonSize, kButtonSize);
        // Measured in the font that paint uses for the pill; another font there would make the
        // text too wide or too narrow for it.
        const int pillWidth = QFontMetrics(pillFont).horizontalAdvance(stockText) + 16;
        g.pill = QRect(g.button.left() - 4 - pillWidth, midY - kPillHeight / 2, pillWidth, kPillHeight);
        textRight = g.pill.left() - 12;
    }
    // QRect::right() is the last column inside the rectangle, so the 1 steps past it before the
    // gap of 14.
    const int textLeft = g.lead.right() + 1 + 14;
    // On a very narrow row the pill can reach past the start of the text; the width is then 0, not
    // negative.
    g.text = QRect(textLeft, g.card.top() + 10, std::max(0, textRight - textLeft), g.card.height() - 20);
    return g;
}

QColor pillColor(StockPill pill, const AppColors& colors) {
    switch (pill) {
        case StockPill::danger:
            return colors.danger;
        case StockPill::warning:
            return colors.warning;
        case StockPill::success:
            break;
    }
    return colors.success;
}

// A line at the start of the row (the right in a right-to-left layout), cut with an ellipsis, that reads in
// the direction of its own letters: an English name keeps its order inside a right-to-left row.
void drawLeadingText(QPainter* painter, const QRect& rect, const QString& text,
                     Qt::LayoutDirection rowDirection) {
    // The side is already chosen for the row's direction, and AlignAbsolute keeps Qt from swapping
    // left and right once more.
    const Qt::Alignment side = rowDirection == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    painter->setLayoutDirection(rowDirection);
    painter->drawText(rect, Qt::AlignAbsolute | Qt::AlignVCenter | side,
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

}  // namespace

// Mirrors within the whole row. For a row 400 wide at x 0 the button covers x 351 to 390 left to
// right, and x 9 to 48 right to left.
QRect ItemRowDelegate::countButtonRect(const QRect& rowRect, Qt::LayoutDirection direction) {
    const QRect card = cardRect(rowRect);
    const QRect ltr(card.right() - 8 - kButtonSize, card.center().y() - kButtonSize / 2, kButtonSize,
                    kButtonSize);
    return QStyle::visualRect(direction, rowRect, ltr);
}

void ItemRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The rows are read from ItemListModel itself, so an index of another model, a proxy included,
    // paints nothing.
    const auto* model = qobject_cast<const ItemListModel*>(index.model());
    if (model == nullptr) return;
    const ItemRow& item = model->row(index.row());
    const Theme& theme = currentTheme(option.widget);
    const ColorScheme& scheme = theme.scheme;
    const QFont pillFont = textFontOfSize(12, 600);
    const RowGeometry g = layoutRow(option.rect, item.stockText, pillFont);
    const auto visual = [&](const QRect& r) { return QStyle::visualRect(option.direction, option.rect, r); };

    // The view uses the same painter for its other rows, so pens, fonts and direction must be put
    // back by the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The card, with the hover and focus states of the style sheet's cards.
    QPainterPath cardPath;
    // The half pixel inset puts the one pixel border on pixel centres, which keeps it sharp with
    // antialiasing. The card spans the full width of the row, so it needs no mirroring.
    cardPath.addRoundedRect(QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter->fillPath(cardPath, scheme.surface);
    if (option.state & QStyle::State_MouseOver)
        painter->fillPath(cardPath, withOpacity(scheme.onSurface, 0.04));
    // The strong border needs both states, so a row that is merely selected loses it when the list
    // does not have the focus.
    const bool focused = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Selected);
    painter->setPen(
        QPen(focused ? scheme.primary : withOpacity(scheme.outlineVariant, 0.6), focused ? 2 : 1));
    painter->drawPath(cardPath);

    // The kind of item.
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(scheme.primary, 0.12));
    painter->drawEllipse(visual(g.lead));
    painter->setPen(scheme.primary);
    painter->setFont(iconFont(22));
    painter->drawText(visual(g.lead), Qt::AlignCenter,
                      iconText(item.isService ? catalogue_icons::kFeeItem : catalogue_icons::kShopItem));

    // Name and details; each keeps the reading direction of its own text.
    const QFont titleFont = textFont(TextStyle::BodyMedium, 600);
    const QFont subFont = textFont(TextStyle::BodySmall);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int subHeight = QFontMetrics(subFont).height();
    // Centres the two lines as one block. With heights of 20 and 16 the block is 38 high; around a
    // centre at y 39 the title starts at 20 and the details at 42.
    const int top = g.text.center().y() - (titleHeight + 2 + subHeight) / 2;
    const QRect titleRect = visual(QRect(g.text.left(), top, g.text.width(), titleHeight));
    const QRect subRect = visual(QRect(g.text.left(), top + titleHeight + 2, g.text.width(), subHeight));
    painter->setFont(titleFont);
    painter->setPen(scheme.onSurface);
    drawLeadingText(painter, titleRect, item.name, option.direction);
    painter->setFont(subFont);
    painter->setPen(scheme.onSurfaceVariant);
    drawLeadingText(painter, subRect, item.subtitle, option.direction);

    if (!item.stockText.isEmpty()) {
        const QColor color = pillColor(item.pill, appColorsOf(option.widget));
        const QRect pill = visual(g.pill);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(color, 0.12));
        painter->drawRoundedRect(pill, kPillHeight / 2.0, kPillHeight / 2.0);
        painter->setPen(color);
        painter->setFont(pillFont);
        painter->setLayoutDirection(option.direction);
        painter->drawText(pill, Qt::AlignCenter, item.stockText);

        painter->setPen(scheme.onSurfaceVariant);
        painter->setFont(iconFont(22));
        painter->drawText(visual(g.button), Qt::AlignCenter, iconText(catalogue_icons::kCountStock));
    }
    painter->restore();
}

QSize ItemRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The height is the same whatever the item shows, which a view set to uniform item sizes
    // relies on.
    return {listRowWidth(option), kRowHeight};
}

// Acts when the left button is released over the card; other buttons and the gaps between cards do
// nothing. The signals carry only a row number, which may be out of date when a queued receiver
// gets it, so receivers must check it.
bool ItemRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !cardRect(option.rect).contains(mouse->position().toPoint()))
        return false;
    const auto* items = qobject_cast<const ItemListModel*>(model);
    const bool tracked = items != nullptr && !items->row(index.row()).stockText.isEmpty();
    if (tracked && countButtonRect(option.rect, option.direction).contains(mouse->position().toPoint())) {
        emit countRequested(index.row());
    } else {
        emit openRequested(index.row());
    }
    return true;
}

// Over the button this takes the place of the tooltip from the model, the item's details, which
// the base class handles for the rest of the row.
bool ItemRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* items = qobject_cast<const ItemListModel*>(index.model());
    if (event->type() == QEvent::ToolTip && items != nullptr &&
        !items->row(index.row()).stockText.isEmpty() &&
        countButtonRect(option.rect, option.direction).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), qs(l10n::tr("Count stock")), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace tessaro
