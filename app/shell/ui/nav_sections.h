#pragma once

#include <array>
#include <string_view>

#include "app/shell/ui/icons.h"
#include "app/shell/ui/sections.h"

namespace tessaro {

// One destination of the home shell's navigation: its section, English label and icon.
struct NavSection {
    Section section;
    std::string_view label;
    Icon icon;
};

// The nine sections in navigation order; the index into this list is the shell's selected index.
extern const std::array<NavSection, 9> kNavSections;

// The bottom bar shows the first four sections itself and the rest behind "More".
inline constexpr int kBottomBarSections = 4;

// The translated label of the section at `index`.
QString navLabel(int index);

}  // namespace tessaro
