// Whole files, as the import reads a picked workbook.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/catalogue/import_error.h"
#include "app/catalogue/import_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        tessaro::parseImportFile(std::string_view(reinterpret_cast<const char*>(data), size), "items.xlsx");
    } catch (const tessaro::ImportError&) {
    }
    return 0;
}
