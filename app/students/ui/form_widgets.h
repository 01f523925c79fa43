#pragma once

#include <QString>

#include "app/shell/ui/tone.h"

class QLabel;
class QWidget;

namespace tessaro {

// The small pieces the fee and student forms are built of.

// A bold heading over a group of chips.
QLabel* headingLabel(const QString& text);
// A wrapping plain-text line in a theme colour.
QLabel* noteLabel(const QString& text, const Tone& tone);
// Two views side by side with equal widths (`firstShare` : `secondShare` when given).
QWidget* sideBySide(QWidget* first, QWidget* second, int firstShare = 1, int secondShare = 1);
// A rounded box tinted with `tone` holding `content`.
QWidget* tintedBox(QWidget* content, const Tone& tone);

}  // namespace tessaro
