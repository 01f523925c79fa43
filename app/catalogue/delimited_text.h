#pragma once

#include <string>
#include <string_view>

#include "app/catalogue/sheet_row.h"

namespace tessaro {

// The text of a delimited item list: UTF-16LE after an FF FE mark, else UTF-8 (an EF BB BF mark skipped),
// else Latin-1. The result is always valid UTF-8.
std::string decodeImportText(std::string_view bytes);

// ',', ';' or '\t': the one found most often outside quotes in the first 8 lines; ties go in that order.
char detectDelimiter(std::string_view text);

// The rows of a delimited text, split at the detected delimiter, with quoted cells; rows that hold nothing
// but white space are dropped. Throws ImportError past kMaxImportRows kept rows.
SheetRows parseCsv(std::string_view text, const RowProgress& progress = {});

}  // namespace tessaro
