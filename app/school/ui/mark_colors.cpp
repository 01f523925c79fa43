/*
 * Maps a mark to its colour and gives a chip the style sheet for that colour.
 */
#include "app/school/ui/mark_colors.h"

#include <QPushButton>

namespace tessaro {

QColor markColor(Mark mark, const AppColors& colors) {
    switch (mark) {
        case Mark::present:
            return colors.success;
        case Mark::absent:
            return colors.danger;
        case Mark::late:
            return colors.warning;
        case Mark::leave:
            return QColor(0x25, 0x63, 0xEB);
    }
    // Reached only by a value outside the four cases.
    return colors.info;
}

void styleMarkChip(QPushButton& chip, const QColor& color) {
    const QColor fill = withOpacity(color, 0.22);
    // Only the checked state is styled. alpha() counts to 255, so 22 % of an opaque colour is
    // about 56.
    chip.setStyleSheet(QStringLiteral("QPushButton:checked { background-color: rgba(%1, %2, %3, %4); "
                                      "border: 1px solid %5; }")
                           .arg(fill.red())
                           .arg(fill.green())
                           .arg(fill.blue())
                           .arg(fill.alpha())
                           .arg(color.name()));
}

}  // namespace tessaro
