#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tessaro {

// A plain-text label at the start of its line: the left, or the right in a right-to-left layout, whichever
// way its own text reads (an English text in a right-to-left layout still stands at the right).
QLabel* startLabel(const QString& text, const QFont& font, QWidget* parent);

// A muted note in the small text style under a field, at the start of its line.
QLabel* noteLabel(const QString& text, QWidget* parent);

}  // namespace tessaro
