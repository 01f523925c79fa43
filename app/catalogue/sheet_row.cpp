#include "app/catalogue/sheet_row.h"

#include <algorithm>

#include "app/catalogue/import_error.h"

namespace tessaro {

std::string_view SheetRow::text(std::size_t column) const {
  auto it = std::lower_bound(cells.begin(), cells.end(), column,
                             [](const auto& cell, std::size_t c) { return cell.first < c; });
  if (it == cells.end() || it->first != column) return {};
  return it->second;
}

void throwTooManyRows() { throw ImportError("The file has more than 200000 rows."); }

}  // namespace tessaro
