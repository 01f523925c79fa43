#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tessaro {

class Tone;

// The labels of every screen. Each shows plain text (never rich text) and stands at the start of its line:
// the left, or the right in a right-to-left layout, whichever way its own text reads (an English text in a
// right-to-left layout still stands at the right).

// A label in `font`.
QLabel* startLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);
// A bold heading over a group of fields or chips.
QLabel* headingLabel(const QString& text, QWidget* parent = nullptr);
// A muted note in the small text style under a field, wrapping, indented to the field's text.
QLabel* noteLabel(const QString& text, QWidget* parent);
// A wrapping line in the small text style in a theme colour.
QLabel* noteLabel(const QString& text, const Tone& tone, QWidget* parent = nullptr);

}  // namespace tessaro
