#pragma once

#include "app/shell/ui/icons.h"

namespace tessaro::school_icons {

// Glyphs of the bundled icon font that only the school screens use.
inline constexpr Icon kAdd = static_cast<Icon>(0xe145);
inline constexpr Icon kPersonAdd = static_cast<Icon>(0xe7fe);
inline constexpr Icon kClass = static_cast<Icon>(0xe86e);
inline constexpr Icon kEdit = static_cast<Icon>(0xe3c9);
inline constexpr Icon kCheck = static_cast<Icon>(0xe5ca);

}  // namespace tessaro::school_icons
