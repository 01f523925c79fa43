#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/catalogue/sheet_row.h"

namespace tessaro {

// Column keys to column positions, shared by a table and its rows.
using ImportColumns = std::map<std::string, std::size_t, std::less<>>;

// One data row of an item list: its cells' trimmed texts by column, read through value(). Only the cells the
// row has text in are stored, so a wide header does not make every row wide.
struct ImportRow {
    int rowNumber = 0;
    SheetRow values;
    std::shared_ptr<const ImportColumns> columns;

    // The row's text for a column key; the empty text for a cell the row lacks or a key the table lacks.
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
