#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/catalogue/sheet_row.h"
#include "app/catalogue/xlsx/zip_archive.h"

namespace tessaro {

// Text that one workbook may produce in all (shared strings, and cell texts, each on their own): repeating a
// long shared string in many cells must not turn a small file into gigabytes.
inline constexpr std::size_t kMaxWorkbookText = 67108864;  // 64 MiB

// Counts the text one part produces against kMaxWorkbookText; refuses with "This XLSX file is too large to
// open safely.".
class WorkbookTextBudget {
  public:
    void spend(std::size_t bytes);

  private:
    std::size_t spent_ = 0;
};

// The rows of the first worksheet of an XLSX or XLSM workbook; every refusal is an ImportError.
SheetRows readFirstSheet(std::string_view bytes, const RowProgress& progress = {});

std::vector<std::string> readSharedStrings(XlsxArchive& archive);
std::unordered_set<std::int64_t> readDateStyles(XlsxArchive& archive);

}  // namespace tessaro
