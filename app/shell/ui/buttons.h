#pragma once

#include <QPushButton>
#include <QToolButton>

#include "app/shell/ui/icons.h"

namespace tessaro {

// The button kinds of the style sheet. Outlined is the plain QPushButton look.
QPushButton* makeFilledButton(const QString& text, QWidget* parent = nullptr);
QPushButton* makeOutlinedButton(const QString& text, QWidget* parent = nullptr);
QPushButton* makeTextButton(const QString& text, QWidget* parent = nullptr);
// Filled in the theme's danger colour, for destructive actions.
QPushButton* makeDangerButton(const QString& text, QWidget* parent = nullptr);

// A round button showing one glyph, with a tooltip that also names it for screen readers.
QToolButton* makeIconButton(Icon icon, const QString& tooltip, QWidget* parent = nullptr);

}  // namespace tessaro
