#include "app/shell/ui/chip.h"

namespace tessaro {

Chip::Chip(const QString& text, bool checked, QWidget* parent) : QPushButton(text, parent) {
    setProperty("chip", true);
    setCheckable(true);
    // Enter in a form's field must not toggle a chip that once had the focus.
    setAutoDefault(false);
    setChecked(checked);
    setCursor(Qt::PointingHandCursor);
}

}  // namespace tessaro
