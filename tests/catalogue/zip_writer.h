#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::test {

// Writes ZIP archives entry by entry for the reader's tests, with the means to make them wrong on purpose.
struct ZipEntry {
    std::string name;
    std::string content;
    bool deflate = true;
    std::uint16_t flags = 0;
    std::optional<std::uint16_t> method;        // the method written, when not the one used
    std::optional<std::uint32_t> declaredSize;  // the uncompressed size written, when not the true one
    std::optional<std::string> rawData;         // the data written instead of the compressed content
};

struct ZipLayout {
    std::string bytes;
    std::vector<std::size_t> localHeaders;
    std::vector<std::size_t> centralHeaders;
    std::size_t endRecord = 0;
};

class ZipWriter {
  public:
    ZipWriter& stored(std::string name, std::string content);
    ZipWriter& deflated(std::string name, std::string content);
    ZipWriter& add(ZipEntry entry);

    ZipLayout layout(std::string_view comment = {}) const;
    std::string bytes() const { return layout().bytes; }

  private:
    std::vector<ZipEntry> entries_;
};

std::string deflateRaw(std::string_view content);
void putU16(std::string& bytes, std::size_t offset, std::uint16_t value);
void putU32(std::string& bytes, std::size_t offset, std::uint32_t value);

// A workbook whose first sheet is `sheetData` (the rows inside <sheetData>), with optional parts.
struct WorkbookParts {
    std::string sheetData;
    std::optional<std::string> sharedStrings;  // the <si> elements
    std::optional<std::string> styles;         // the whole styles part
    std::string workbookPr;                    // attributes of <workbookPr>, when wanted
};
std::string workbook(const WorkbookParts& parts);

}  // namespace tessaro::test
