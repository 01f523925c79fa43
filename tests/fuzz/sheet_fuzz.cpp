// Worksheet XML inside a sound archive, so that mutations reach the XML tree and the cell rules instead of
// stopping at the ZIP checks. The input is split at the first NUL byte into the sheet and the shared strings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/catalogue/import_error.h"
#include "app/catalogue/import_file.h"
#include "tests/catalogue/zip_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    tessaro::test::ZipWriter zip;
    zip.stored("xl/workbook.xml",
               R"(<workbook><workbookPr date1904="0"/><sheets><sheet r:id="rId1"/></sheets></workbook>)")
        .stored(
            "xl/styles.xml",
            R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts>)"
            R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs></styleSheet>)")
        .stored("xl/worksheets/sheet1.xml", std::string(input.substr(0, split)));
    if (split != std::string_view::npos)
        zip.stored("xl/sharedStrings.xml", std::string(input.substr(split + 1)));
    try {
        tessaro::parseImportFile(zip.bytes(), "items.xlsx");
    } catch (const tessaro::ImportError&) {
    }
    return 0;
}
