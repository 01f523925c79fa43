#pragma once

#include "app/shell/ui/icons.h"

namespace tessaro::catalogue_icons {

// Glyphs of the bundled icon font that only the catalogue's screens use.
inline constexpr Icon kAdd = static_cast<Icon>(0xe145);
inline constexpr Icon kSearch = static_cast<Icon>(0xe8b6);
inline constexpr Icon kFeeItem = static_cast<Icon>(0xe14e);   // scissors
inline constexpr Icon kShopItem = static_cast<Icon>(0xf1cc);  // shopping bag
inline constexpr Icon kCountStock = static_cast<Icon>(0xf0c5);
inline constexpr Icon kBarcode = static_cast<Icon>(0xf206);
inline constexpr Icon kAddBusiness = static_cast<Icon>(0xe729);
inline constexpr Icon kMore = static_cast<Icon>(0xe5d4);
inline constexpr Icon kReceive = static_cast<Icon>(0xe168);  // move to inbox
inline constexpr Icon kImport = static_cast<Icon>(0xe2c6);   // file upload
inline constexpr Icon kExport = static_cast<Icon>(0xe2c4);   // file download
inline constexpr Icon kRemove = static_cast<Icon>(0xe5cd);   // close

}  // namespace tessaro::catalogue_icons
