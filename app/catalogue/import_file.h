#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/catalogue/import_table.h"

namespace tessaro {

// The largest item-list file read: 15 x 1024 x 1024 bytes, "15 MB" to the user.
inline constexpr std::uint64_t kMaxImportFileBytes = 15728640;

// What the open-file dialog offers for item lists.
inline constexpr std::array<std::string_view, 4> kImportFileExtensions{"csv", "tsv", "txt", "xlsx"};

// Throws ImportError "The file is larger than 15 MB." when a known size is over the limit; an unknown size
// passes, the bytes are checked again once read.
void checkImportFileSize(std::optional<std::uint64_t> size);

// The whole file behind a path the user picked, refused by its size before a byte is read. Throws
// ImportError for a file over the limit (also one that grew while being read) and std::runtime_error when the
// file cannot be read.
std::string readImportFile(const std::filesystem::path& path);

// The table of an item-list file: workbooks by name or ZIP signature, everything else as delimited text.
// `progress` is told the rows read now and then, on the thread that reads.
ImportTable parseImportFile(std::string_view bytes, std::string_view fileName,
                            const RowProgress& progress = {});

// The first worksheet of a workbook as a table.
ImportTable readXlsxTable(std::string_view bytes, const RowProgress& progress = {});

}  // namespace tessaro
