/*
 * Works out, paints and hit-tests a row from one set of rectangles. placesOf lays the parts out
 * left to right, placed() mirrors a rectangle for a right-to-left row, and paint, editorEvent and
 * helpEvent use the results, so a button is clicked where it is drawn. The row's content comes
 * from the RowListModel through itemOf; for an index of another model nothing is painted. Clicks
 * leave as rowClicked or buttonClicked, and showButtonMenu offers the same button keys from a
 * menu.
 */
#include "app/shell/ui/row_list_delegate.h"
#include "app/shell/ui/row_menu.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/list_rows.h"
#include "app/shell/ui/row_list_model.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

constexpr int kGap = 6;  // between cards
constexpr int kButton = 36;
constexpr int kButtonGap = 6;
constexpr int kTonalIcon = 18;
constexpr int kPillPad = 10;
constexpr int kPillHeight = 24;

QFont titleFont() {
    return textFont(TextStyle::BodyMedium, 600);
}
QFont subtitleFont() {
    return textFont(TextStyle::BodySmall);
}
QFont amountFont(int weight) {
    return textFont(TextStyle::BodyMedium, weight);
}
QFont tonalFont() {
    return textFont(TextStyle::BodyMedium, 600);
}

// The index must belong to the RowListModel itself; a proxy's index gives nullptr, as does an
// invalid one. The pointer leads into the model's own vector, so it must not be kept past the next
// setRows.
const RowListItem* itemOf(const QModelIndex& index) {
    const auto* model = qobject_cast<const RowListModel*>(index.model());
    return model != nullptr ? model->rowAt(index.row()) : nullptr;
}

int buttonWidth(const RowListButton& button) {
    if (!button.tonal) return kButton;
    // 32 is the 16 at both ends that paint takes off again, and 6 the space between icon and text:
    // a text 60 wide makes a button of 60 + 18 + 6 + 32 = 116. Change the two places together, or
    // the text no longer fits its space.
    return QFontMetrics(tonalFont()).horizontalAdvance(button.text) + kTonalIcon + 6 + 32;
}

// In a right-to-left row from x 0 to 299, a rectangle at x 10 and 36 wide moves to x 254, again 10
// from the row's edge. Mirroring twice gives back the first place, so apply it once per rectangle.
QRect placed(const QStyleOptionViewItem& option, const QRect& logical) {
    return QStyle::visualRect(option.direction, option.rect, logical);
}

}  // namespace

// A row's parts as if it read left to right; placed() turns them for the row's direction.
struct RowListDelegate::Places {
    QRect card;
    // Null when the look has no leading box or the row has neither letter nor icon.
    QRect lead;
    QRect text;    // the title and subtitle
    QRect amount;  // at the row's end; empty when beside the title or absent
    std::vector<QRect> buttons;
};

RowListDelegate::RowListDelegate(const Look& look, QObject* parent)
    : QStyledItemDelegate(parent), look_(look) {}

RowListDelegate::Places RowListDelegate::placesOf(const QStyleOptionViewItem& option,
                                                  const RowListItem& row) const {
    Places p;
    // Half the gap comes off above and half below: a height of 64 leaves a card of 58, 6 away from
    // the next.
    p.card = look_.cards ? option.rect.adjusted(0, kGap / 2, 0, -kGap / 2) : option.rect;
    int start = p.card.left() + look_.padding;
    // A row with nothing to lead with gives the space to its text. With the default look and a
    // lead, the text starts 14 + 40 + 12 = 66 into the card.
    if (look_.leadSize > 0 && (!row.initial.isEmpty() || row.icon)) {
        p.lead = QRect(start, p.card.center().y() - look_.leadSize / 2, look_.leadSize, look_.leadSize);
        start += look_.leadSize + 12;
    }
    int end = p.card.right() + 1 - look_.padding / 2;
    p.buttons.resize(row.buttons.size());
    // Placed from the last button backwards, so that the last one is nearest the row's end. In a
    // card from x 0, 300 wide with padding 14, end is 293: two bare buttons land at 257 and 215,
    // and end stops at 209.
    for (std::size_t i = row.buttons.size(); i-- > 0;) {
        const int width = buttonWidth(row.buttons[i]);
        p.buttons[i] = QRect(end - width, p.card.center().y() - kButton / 2, width, kButton);
        end -= width + kButtonGap;
    }
    if (row.buttons.empty()) end = p.card.right() + 1 - look_.padding;
    if (!row.amount.isEmpty() && !row.amountBesideTitle) {
        const int width = QFontMetrics(amountFont(row.amountWeight)).horizontalAdvance(row.amount) +
                          (row.amountPill ? 2 * kPillPad : 0);
        p.amount = QRect(end - width, p.card.top(), width, p.card.height());
        end -= width + 12;
    }
    // The amount and buttons take their width first and the text gets the rest, down to nothing in
    // a narrow row.
    p.text = QRect(start, p.card.top(), std::max(0, end - start), p.card.height());
    return p;
}

std::vector<QRect> RowListDelegate::buttonRects(const QStyleOptionViewItem& option,
                                                const RowListItem& row) const {
    std::vector<QRect> rects;
    for (const QRect& logical : placesOf(option, row).buttons) rects.push_back(placed(option, logical));
    return rects;
}

// The index plays no part, so rows share one height, which PageListView's uniform sizes and
// fitHeight depend on.
QSize RowListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {listRowWidth(option), look_.height};
}

void RowListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const RowListItem* row = itemOf(index);
    if (row == nullptr) return;
    const QWidget* view = option.widget;
    const Theme& theme = currentTheme(view);
    const Places p = placesOf(option, *row);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    // The option says that the row is hovered but not where, so the pointer is asked for. Rows not
    // hovered keep (-1, -1), which lies left of buttons drawn at x 0 or more.
    QPoint pointer(-1, -1);
    if (const auto* itemView = qobject_cast<const QAbstractItemView*>(view); itemView != nullptr && hovered)
        pointer = itemView->viewport()->mapFromGlobal(QCursor::pos());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // Half a pixel inwards puts the outline of 1 on whole pixels; on the edge itself antialiasing
    // would smear it over two.
    const QRectF card = QRectF(p.card).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor hoverFill = lerpColor(theme.scheme.surface, theme.scheme.primaryContainer, 0.35);
    if (look_.cards) {
        painter->setPen(QPen(theme.scheme.outlineVariant, 1));
        painter->setBrush(hovered ? hoverFill : theme.scheme.surface);
        painter->drawRoundedRect(card, 12, 12);
    } else if (hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(hoverFill);
        painter->drawRoundedRect(card, 8, 8);
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(theme.scheme.primary, 2));
        painter->setBrush(Qt::NoBrush);
        // The ring's line of 2 is centred 1 inside the card's edge, so that it stays within the
        // card.
        painter->drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), look_.cards ? 12 : 8,
                                 look_.cards ? 12 : 8);
    }

    // Leading: the avatar's letter, or the icon in its tone.
    if (!p.lead.isNull()) {
        const QRect lead = placed(option, p.lead);
        if (!row->initial.isEmpty()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(theme.scheme.primaryContainer);
            painter->drawEllipse(lead);
            painter->setPen(theme.scheme.onPrimaryContainer);
            painter->setFont(textFont(TextStyle::TitleMedium, 700));
            painter->drawText(lead, Qt::AlignCenter, row->initial);
        } else if (row->icon) {
            painter->setFont(iconFont(std::min(24, look_.leadSize)));
            painter->setPen(Tone(row->iconTone).resolve(view));
            painter->drawText(lead, Qt::AlignCenter, iconText(*row->icon));
        }
    }

    // Buttons.
    for (std::size_t i = 0; i < row->buttons.size(); ++i) {
        const RowListButton& button = row->buttons[i];
        const QRect at = placed(option, p.buttons[i]);
        const bool under = at.contains(pointer);
        if (button.tonal) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(
                under ? lerpColor(theme.scheme.secondaryContainer, theme.scheme.onSecondaryContainer, 0.1)
                      : theme.scheme.secondaryContainer);
            painter->drawRoundedRect(QRectF(at), at.height() / 2.0, at.height() / 2.0);
            painter->setPen(theme.scheme.onSecondaryContainer);
            // Starts from the unmirrored rectangle, because icon and label go through placed()
            // themselves below; starting from the mirrored one would turn them twice.
            const QRect inner = p.buttons[i].adjusted(16, 0, -16, 0);
            const QRect icon(inner.left(), inner.center().y() - kTonalIcon / 2, kTonalIcon, kTonalIcon);
            painter->setFont(iconFont(kTonalIcon));
            painter->drawText(placed(option, icon), Qt::AlignCenter, iconText(button.icon));
            painter->setFont(tonalFont());
            const QRect label(icon.right() + 1 + 6, inner.top(), inner.right() - icon.right() - 6,
                              inner.height());
            painter->drawText(placed(option, label), Qt::AlignCenter, button.text);
        } else {
            if (under) {
                QColor fill = theme.scheme.onSurface;
                fill.setAlphaF(0.08F);
                painter->setPen(Qt::NoPen);
                painter->setBrush(fill);
                painter->drawEllipse(at);
            }
            painter->setFont(iconFont(20));
            painter->setPen(theme.scheme.onSurfaceVariant);
            painter->drawText(at, Qt::AlignCenter, iconText(button.icon));
        }
    }

    // The amount, at the end or beside the title.
    const QFont amountF = amountFont(row->amountWeight);
    const QColor amountColor =
        row->amountTone ? Tone(*row->amountTone).resolve(view) : theme.scheme.onSurface;
    // Resolved to absolute left or right here, so that the painter's own layout direction does not
    // turn the text back.
    const Qt::Alignment start = QStyle::visualAlignment(option.direction, Qt::AlignLeft | Qt::AlignVCenter);
    const Qt::Alignment end = QStyle::visualAlignment(option.direction, Qt::AlignRight | Qt::AlignVCenter);
    if (!p.amount.isNull() && row->amountPill) {
        const QRect pill = placed(option, QRect(p.amount.left(), p.amount.center().y() - kPillHeight / 2,
                                                p.amount.width(), kPillHeight));
        QColor fill = amountColor;
        fill.setAlphaF(0.14F);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(pill), kPillHeight / 2.0, kPillHeight / 2.0);
        painter->setFont(amountF);
        painter->setPen(amountColor);
        painter->drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, row->amount);
    } else if (!p.amount.isNull()) {
        painter->setFont(amountF);
        painter->setPen(amountColor);
        painter->drawText(placed(option, p.amount), end | Qt::TextSingleLine, row->amount);
    }

    // Title and subtitle, centred together; each keeps its own reading direction.
    const QFontMetrics titleMetrics(titleFont());
    const QFont subFont = subtitleFont();
    const QFontMetrics subMetrics(subFont);
    QString subtitle;
    if (!row->subtitle.isEmpty()) {
        if (look_.subtitleLines <= 1) {
            subtitle = subMetrics.elidedText(row->subtitle, Qt::ElideRight, p.text.width());
        } else {
            // The label is not shown and serves for its text alone, which is split at line breaks
            // below and drawn line by line.
            ElidedLabel lines(row->subtitle, look_.subtitleLines);
            lines.setFont(subFont);
            subtitle = lines.shownText(p.text.width());
        }
    }
    const QStringList subLines = subtitle.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The block is centred as a whole: a title 20 high and one line of 16 make 20 + 2 + 16 = 38,
    // which starts 18 above the centre. Without a subtitle the title is centred alone.
    const int block = titleMetrics.height() + (subLines.isEmpty() ? 0 : 2) +
                      static_cast<int>(subLines.size()) * subMetrics.lineSpacing();
    int y = p.text.center().y() - block / 2 + 1;
    QRect titleLine(p.text.left(), y, p.text.width(), titleMetrics.height());
    if (row->amountBesideTitle && !row->amount.isEmpty()) {
        const int width = QFontMetrics(amountF).horizontalAdvance(row->amount);
        const QRect amountAt(titleLine.right() + 1 - width, titleLine.top(), width, titleLine.height());
        painter->setFont(amountF);
        painter->setPen(amountColor);
        painter->drawText(placed(option, amountAt), end | Qt::TextSingleLine, row->amount);
        // The amount keeps its full width and the title is elided to what is left, held at 0 below
        // when the amount fills the line.
        titleLine.setRight(amountAt.left() - 8);
    }
    painter->setFont(titleFont());
    painter->setPen(theme.scheme.onSurface);
    painter->setLayoutDirection(option.direction);
    painter->drawText(placed(option, titleLine), start | Qt::TextSingleLine,
                      titleMetrics.elidedText(row->title, Qt::ElideRight, std::max(0, titleLine.width())));
    y += titleMetrics.height() + 2;
    painter->setFont(subFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    for (const QString& line : subLines) {
        painter->setLayoutDirection(option.direction);
        painter->drawText(placed(option, QRect(p.text.left(), y, p.text.width(), subMetrics.lineSpacing())),
                          start | Qt::TextSingleLine, line);
        y += subMetrics.lineSpacing();
    }
    painter->restore();
}

bool RowListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    const RowListItem* row = itemOf(index);
    // A move within a row does not change the row's hover state, so the repaint is asked for here.
    // The event still goes on to the base class.
    if (row != nullptr && event->type() == QEvent::MouseMove) {
        // The button under the pointer lights up.
        if (auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget)))
            view->viewport()->update(option.rect);
    }
    // Buttons are tried before the row, so a click on a button does not open the row as well.
    // Returning true tells the view that the release is dealt with; other mouse buttons go on to
    // the base class.
    if (row != nullptr && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            const std::vector<QRect> buttons = buttonRects(option, *row);
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                if (buttons[i].contains(at)) {
                    emit buttonClicked(index.row(), row->buttons[i].key);
                    return true;
                }
            }
            emit rowClicked(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool RowListDelegate::showButtonMenu(QWidget* parent, const RowListItem& row, int rowIndex,
                                     const QPoint& globalPos) {
    if (row.buttons.empty()) return false;
    QMenu menu(parent);
    // The key travels in the action's data, so that the row is not read again after the menu,
    // whose own event loop may let the model be refilled.
    for (const RowListButton& button : row.buttons) menu.addAction(button.text)->setData(button.key);
    if (const QAction* chosen = execRowMenu(menu, parent, globalPos))
        emit buttonClicked(rowIndex, chosen->data().toString());
    // True also when the menu closed without a choice: it was shown, so the caller must not handle
    // the event a second time.
    return true;
}

bool RowListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    const RowListItem* row = itemOf(index);
    if (row != nullptr && event->type() == QEvent::ToolTip) {
        const std::vector<QRect> buttons = buttonRects(option, *row);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // A tonal button already shows its text, so tooltips are left to the bare icons. The
            // rectangle passed along makes the tooltip go once the pointer leaves that button.
            if (buttons[i].contains(event->pos()) && !row->buttons[i].tonal) {
                QToolTip::showText(event->globalPos(), row->buttons[i].text, view, buttons[i]);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace tessaro
