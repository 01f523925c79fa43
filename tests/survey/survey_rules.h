#pragma once

// The rules every screen is held to, checked over a shown widget tree: no text cut, no widget over a sibling
// it does not belong to, no chip narrower than its label, no dialog shorter than its content while the window
// has room, no control or thumb below 3:1 against its background, no focus ring on an item that is not the
// one chosen.

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace tessaro::survey {

struct Breach {
    QString rule;  // "cut", "squeezed chip", "overlap", "outside", "short dialog", "contrast", "focus ring",
                   // "mixed script", "reading order", "line direction"
    QString widget;            // the widget's object name, or its class and text
    QString detail;            // the sizes that show it
    QRect at;                  // where it is, in the coordinates of the window the check looked at
    QPointer<QWidget> source;  // the widget, while it lives (to scroll it into view for its picture)
};

// WCAG's contrast ratio of two opaque colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

// How a breach names a widget: its object name when it has one, else its class and the start of its text.
QString describe(const QWidget* widget);

// The breaches one to a line: rule, widget and detail.
QString listBreaches(const std::vector<Breach>& found);

// Every rule over the shown widgets of `top` (a window, or a dialog's window).
std::vector<Breach> checkWidgets(QWidget* top);

// The rules of a modal window: `checkWidgets`, and a dialog's card grows with its content up to 90 % of the
// window's height before its body scrolls.
std::vector<Breach> checkModal(QWidget* modal);

}  // namespace tessaro::survey
