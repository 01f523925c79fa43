#pragma once

// The reading order of a shown line: every number, amount, date, phone, code and Latin name inside a line
// reads as it would alone, and the line runs in the interface's direction. Read from where the glyphs are
// placed, as a reader sees them.

#include <QString>
#include <QStringList>
#include <vector>

#include "tests/survey/survey_rules.h"

class QWidget;

namespace tessaro::survey {

// The parts of `line` that read otherwise than alone when the line is a paragraph of `direction`: each run
// of left-to-right letters, digits and the marks between them (up to a right-to-left letter, an Arabic mark,
// an isolate's edge or a line's end) must appear in the line's visual order as it reads alone. "$1.50-" for
// "-$1.50", "0100 555 4 971+" for "+971 4 555 0100" and `"Ruler 30 cm "steel` are what it finds.
QStringList misreadParts(const QString& line, Qt::LayoutDirection direction);

// The line as a reader sees it from left to right in a paragraph of `direction`, without isolate marks.
QString seenLeftToRight(const QString& line, Qt::LayoutDirection direction);

// Whether `label` draws its line in the interface's direction (its layout direction): as Qt draws the same
// text when it opens with a mark of that direction, not as when it opens with a mark of its first letter's.
bool drawsInItsLayoutDirection(QWidget* label);

// One line as a screen or document shows it, for a table of cases: its text and the direction of its
// paragraph, and the widget that draws it when there is one (its direction is then checked as drawn).
struct ShownLine {
    QString text;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    QWidget* widget = nullptr;
};

// What is wrong with `line`, empty when nothing: a part that reads otherwise than alone, a line drawn in its
// first letter's direction, or (when given) a text that is not at the left or the right end of what a reader
// sees ("18" at the right end of an Arabic date, where a reader starts).
QString readingFault(const ShownLine& line, const QString& leftEnd = {}, const QString& rightEnd = {});

// "reading order" and "line direction" over the shown texts of `top` (labels, elided labels, buttons).
std::vector<Breach> checkReadingOrder(QWidget* top);

}  // namespace tessaro::survey
