#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "tests/shell/ui/bidi_order.h"

namespace tessaro::test {

// One piece of a composed line in its logical order: the interface's own words (laid out in the line's
// direction) or a value (a name, an address, an amount, a phone) that must read as it would alone.
struct LinePiece {
    QString text;
    bool value = false;
};

inline LinePiece words(const QString& text) {
    return {text, false};
}

inline LinePiece value(const QString& text) {
    return {text, true};
}

// A value alone reads in its own direction: right to left when its first strong letter is Arabic, else left
// to right (a phone, an amount or a code has none and reads left to right).
inline QString aloneOrder(const QString& text) {
    return visualOrder(text, text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
}

// What a reader should see from left to right when the pieces form one line running in `direction`: each
// value as it reads alone, each piece of the interface's words as laid out in that direction, the pieces
// following each other from the line's start edge.
inline QString expectedOrder(std::vector<LinePiece> pieces, Qt::LayoutDirection direction) {
    if (direction == Qt::RightToLeft) std::reverse(pieces.begin(), pieces.end());
    QString out;
    for (const LinePiece& piece : pieces)
        out += piece.value ? aloneOrder(piece.text) : visualOrder(piece.text, direction);
    return out;
}

// The text without its isolate marks (U+2066..U+2069), as a value was stored.
inline QString withoutIsolates(QString text) {
    for (const QChar mark : {QChar(0x2066), QChar(0x2067), QChar(0x2068), QChar(0x2069)}) text.remove(mark);
    return text;
}

// The leftmost and rightmost columns of `widget`'s ink in `image`, a grab of `window`, found against the
// pixel at the widget's top left corner: where its text was drawn, whatever its alignment says.
inline std::pair<int, int> inkColumns(const QImage& image, const QWidget* widget, const QWidget* window) {
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const QRgb ground = image.pixel(area.topLeft());
    int left = area.right();
    int right = area.left();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == ground) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return {left, right};
}

}  // namespace tessaro::test
