/*
 * Wraps child items into lines that fit the available width. One routine, arrange, does both the
 * measuring and the placing: heightForWidth runs it dry and setGeometry runs it for real, so the
 * height asked for and the lines drawn agree. Hidden items take neither width nor gap.
 * makeActionRow puts such a layout on a frame to hold a row of buttons.
 */
#include "app/shell/ui/flow_layout.h"

#include <QAbstractButton>
#include <QWidget>
#include <algorithm>

namespace tessaro {

FlowLayout::FlowLayout(QWidget* parent, int spacing, int lineSpacing)
    : QLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

// takeAt returns null once the list is empty, which ends the loop. The layout owns its items, but
// deleting an item leaves its widget alive.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::setLineAlignment(Qt::Alignment alignment) {
    lineAlignment_ = alignment;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// The zero height is harmless, since arrange reads only the rectangle's position and width.
int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

// The largest single item rather than a sum, because at the narrowest each item can stand on a
// line of its own.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // One line holding everything.
    int width = 0;
    int height = 0;
    int visible = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++visible;
    }
    // Gaps lie only between visible items: three of width 40 with spacing 8 give 136. The max
    // keeps the width from going negative when none is visible.
    width += spacing_ * std::max(0, visible - 1);
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool rtl = parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int y = area.y();
    int index = 0;
    const int total = static_cast<int>(items_.size());
    while (index < total) {
        // Gather one line.
        QList<QLayoutItem*> line;
        int lineWidth = 0;
        int lineHeight = 0;
        for (; index < total; ++index) {
            QLayoutItem* item = items_.at(index);
            if (item->isEmpty()) continue;
            // An item wider than the area is cut to it; the floor of 1 keeps the bound positive
            // when margins use up the width.
            const QSize hint = item->sizeHint().boundedTo(QSize(std::max(area.width(), 1), QWIDGETSIZE_MAX));
            const int needed = line.isEmpty() ? hint.width() : lineWidth + spacing_ + hint.width();
            // The first item is accepted whatever its width, so each pass advances. On a break,
            // index stays on the item that did not fit, and it opens the next line: with width 100
            // and spacing 8, items 40, 40 and 30 need 40, 88, then 126, so the third wraps.
            if (!line.isEmpty() && needed > area.width()) break;
            line.append(item);
            lineWidth = needed;
            lineHeight = std::max(lineHeight, hint.height());
        }
        // Only hidden items were left, so no line and no gap is added.
        if (line.isEmpty()) break;
        int free = std::max(0, area.width() - lineWidth);
        // Measured from the line's start edge, so the mirroring below also turns trailing into
        // left.
        int offset = 0;
        if (lineAlignment_ & Qt::AlignHCenter) {
            offset = free / 2;
        } else if (lineAlignment_ & (Qt::AlignTrailing | Qt::AlignRight)) {
            offset = free;
        }
        if (apply) {
            int x = offset;
            for (QLayoutItem* item : line) {
                // Must be bounded as in the gathering loop, or positions would drift from the
                // measured line width.
                const QSize hint =
                    item->sizeHint().boundedTo(QSize(std::max(area.width(), 1), QWIDGETSIZE_MAX));
                // QRect::right() is the last pixel inside, hence the + 1.
                const int left = rtl ? area.right() + 1 - x - hint.width() : area.x() + x;
                if (itemsFillLine_) {
                    item->setGeometry(QRect(left, y, hint.width(), lineHeight));
                } else {
                    item->setGeometry(
                        QRect(left, y + (lineHeight - hint.height()) / 2, hint.width(), hint.height()));
                }
                x += hint.width() + spacing_;
            }
        }
        y += lineHeight + lineSpacing_;
    }
    // Drops the gap added after the last line: two lines of 30 with gap 8 advance y by 76 and use
    // 68.
    const int used = y == area.y() ? 0 : y - lineSpacing_ - area.y();
    const QMargins m = contentsMargins();
    return used + m.top() + m.bottom();
}

// The buttons become children of the returned row.
QFrame* makeActionRow(const QList<QAbstractButton*>& buttons, const QMargins& padding, QWidget* parent) {
    auto* row = new QFrame(parent);
    auto* flow = new FlowLayout(row, 8, 8);
    flow->setContentsMargins(padding);
    flow->setLineAlignment(Qt::AlignTrailing);
    for (QAbstractButton* button : buttons) flow->addWidget(button);
    return row;
}

}  // namespace tessaro
