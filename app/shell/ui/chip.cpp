#include "app/shell/ui/chip.h"

namespace tessaro {

Chip::Chip(const QString& text, bool checked, QWidget* parent) : QPushButton(text, parent) {
    setProperty("chip", true);
    setCheckable(true);
    setChecked(checked);
    setCursor(Qt::PointingHandCursor);
}

}  // namespace tessaro
