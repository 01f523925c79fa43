// Delimited text in any encoding, as the import reads a picked CSV, TSV or TXT file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/catalogue/delimited_text.h"
#include "app/catalogue/import_error.h"
#include "app/catalogue/import_table.h"
#include "app/catalogue/unicode_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text =
        tessaro::decodeImportText(std::string_view(reinterpret_cast<const char*>(data), size));
    // Everything handed on must be valid UTF-8.
    if (!tessaro::isValidUtf8(text)) __builtin_trap();
    try {
        const tessaro::ImportTable table = tessaro::buildImportTable(tessaro::parseCsv(text));
        for (const auto& key : table.keys) {
            if (!tessaro::isValidUtf8(key)) __builtin_trap();
        }
        for (const auto& row : table.rows) {
            for (std::size_t i = 0; i < row.values.cellCount(); ++i) {
                if (!tessaro::isValidUtf8(row.values.textAt(i))) __builtin_trap();
            }
        }
    } catch (const tessaro::ImportError&) {
    }
    return 0;
}
