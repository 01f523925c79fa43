#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/tone.h"

class QWidget;

namespace tessaro {

// The small pieces forms are built of; the labels are in labels.h.

// Two views side by side, top-aligned, with equal widths (`firstShare` : `secondShare` when given), in a
// widget of their own so that the pair can be hidden.
QWidget* sideBySide(QWidget* first, QWidget* second, int firstShare = 1, int secondShare = 1,
                    QWidget* parent = nullptr);
// Two views side by side, in equal halves, while each half holds the wider at its natural width; one above
// the other when it is not, so that neither is squeezed below its text (two date buttons on a narrow window).
QWidget* sideBySideOrStacked(QWidget* first, QWidget* second, QWidget* parent = nullptr);
// A form's options with one filled button (named `objectName` for tests) whose press runs `onPress`.
FormOptions singleActionForm(int maxWidth, const QString& label, const char* objectName,
                             std::function<void(FormDialog&)> onPress,
                             std::optional<Icon> icon = std::nullopt);
// A rounded box tinted with `tone` holding `content`.
QWidget* tintedBox(QWidget* content, const Tone& tone);

}  // namespace tessaro
