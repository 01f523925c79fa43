#include "app/shell/ui/chip.h"

namespace tessaro {

namespace {

// Wide enough for any choice's usual name, narrow enough for a chip to fit a narrow window's form.
constexpr int kMaxTextWidth = 260;

}  // namespace

Chip::Chip(const QString& text, bool checked, QWidget* parent) : QPushButton(text, parent) {
    setProperty("chip", true);
    // A very long name (a teacher's, a fee item's) is cut on the chip and whole in its tooltip.
    const QString shown = fontMetrics().elidedText(text, Qt::ElideRight, kMaxTextWidth);
    if (shown != text) {
        setText(shown);
        setToolTip(text);
    }
    setCheckable(true);
    // Enter in a form's field must not toggle a chip that once had the focus.
    setAutoDefault(false);
    setChecked(checked);
    setCursor(Qt::PointingHandCursor);
}

}  // namespace tessaro
