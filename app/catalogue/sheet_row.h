#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaro {

// One row of an item-list file as a reader found it. Only the cells that hold something besides white space
// are stored, by column in ascending order; `width` still counts every cell the row had, so a trailing empty
// header cell keeps its column. A cell far to the right therefore costs one entry, not one per column before it.
struct SheetRow {
  std::size_t width = 0;
  std::vector<std::pair<std::size_t, std::string>> cells;

  // The text at `column`, or the empty text when the row has nothing there.
  std::string_view text(std::size_t column) const;
};

using SheetRows = std::vector<SheetRow>;

// At most this many rows are kept from one file, the header row included.
inline constexpr std::size_t kMaxImportRows = 200000;

// Thrown when a reader is about to keep one row more than kMaxImportRows.
[[noreturn]] void throwTooManyRows();

}  // namespace tessaro
