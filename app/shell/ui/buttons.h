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

// Keeps a button that lays out labels of its own (a title over a subtitle) at least as tall as they need and
// at least `atLeast`: the sheet's minimum height, applied each time the button is styled, replaced a minimum
// set beforehand and cut the labels.
void keepContentHeight(QAbstractButton* button, int atLeast);

// A round button showing one glyph, with a tooltip that also names it for screen readers.
QToolButton* makeIconButton(Icon icon, const QString& tooltip, QWidget* parent = nullptr);

}  // namespace tessaro
