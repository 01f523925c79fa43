#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/catalogue/sheet_row.h"

namespace tessaro {

// One data row of an item list. `values` holds, by column key in column order, only the cells this row has
// text in (trimmed); every other key of the table reads as the empty text through value().
struct ImportRow {
  int rowNumber = 0;
  std::vector<std::pair<std::string, std::string>> values;

  std::string_view value(std::string_view key) const;
};

struct ImportTable {
  std::vector<std::string> header;
  std::vector<std::string> keys;
  std::vector<ImportRow> rows;
};

// The column key of a header text at position `index` (from 0): its letters a-z and digits only, or
// "column" + (index + 1) when none are left; names that are special to some object models get "column_".
std::string normaliseHeader(std::string_view text, std::size_t index);

// One unique key per header text; a repeated key gets "_2", "_3" ... and never one that is already taken.
std::vector<std::string> makeHeaderKeys(const std::vector<std::string>& header);

// The first row is the header; the later rows become numbered ImportRows. Throws ImportError with fewer than
// two rows.
ImportTable buildImportTable(SheetRows rows);

}  // namespace tessaro
