#pragma once

#include <QColor>

#include "app/data/enums.h"
#include "app/shell/ui/app_colors.h"

class QPushButton;

namespace tessaro {

// The colour of a mark: present success, absent danger, late warning, leave a fixed blue in both themes.
QColor markColor(Mark mark, const AppColors& colors);

// A mark chip: when selected, filled with the mark's colour at 22 % with a one-unit border in the colour.
void styleMarkChip(QPushButton& chip, const QColor& color);

}  // namespace tessaro
