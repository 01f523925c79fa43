#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/catalogue/sheet_row.h"
#include "app/catalogue/xlsx/zip_archive.h"

namespace tessaro {

// The rows of a worksheet part read as it inflates: expat's callbacks put each cell's text straight into its
// row, so memory holds one inflated piece and the rows kept, never the sheet's XML or a tree of it. Refuses
// as reading the whole part first would, in the same order: the archive's limits, then XML declarations, then
// XML that is not well-formed, then too many rows or too much text.
SheetRows readSheetStream(XlsxArchive& archive, const std::string& partName,
                          const std::vector<std::string>& shared,
                          const std::unordered_set<std::int64_t>& dates, bool date1904,
                          const RowProgress& progress = {});

}  // namespace tessaro
