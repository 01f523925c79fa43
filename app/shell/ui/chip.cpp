#include "app/shell/ui/chip.h"

#include "app/shell/languages.h"
#include "app/shell/ui/ui_text.h"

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
        // Isolated, so that the ellipsis stays at the end of the name it cuts whatever the line's direction.
        setText(qs(isolateUserText(shown.toStdString())));
        setToolTip(text);
    }
    setCheckable(true);
    // Enter in a form's field must not toggle a chip that once had the focus.
    setAutoDefault(false);
    setChecked(checked);
    setCursor(Qt::PointingHandCursor);
}

}  // namespace tessaro
