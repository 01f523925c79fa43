#include "app/catalogue/import_file.h"

#include <stdexcept>
#include <system_error>

#include "app/catalogue/delimited_text.h"
#include "app/catalogue/import_error.h"
#include "app/catalogue/xlsx/sheet_reader.h"
#include "app/shell/picked_file.h"

namespace tessaro {

namespace {

bool endsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A local file header or an empty archive's end record: what every workbook starts with. Other bytes that
// begin "PK" are ordinary text.
bool startsLikeZip(std::string_view bytes) {
    return bytes.size() >= 5 && (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4) ||
                                 bytes.substr(0, 4) == std::string_view("PK\x05\x06", 4));
}

[[noreturn]] void throwTooLarge() {
    throw ImportError("The file is larger than 15 MB.");
}

}  // namespace

void checkImportFileSize(std::optional<std::uint64_t> size) {
    if (size && *size > kMaxImportFileBytes) throwTooLarge();
}

std::string readImportFile(const std::filesystem::path& path) {
    // The shared reader takes the size from the file system and never reads more than one byte past the
    // limit.
    try {
        return readPickedFile(path, kMaxImportFileBytes).bytes;
    } catch (const FileTooLarge&) {
        throwTooLarge();
    }
}

ImportTable readXlsxTable(std::string_view bytes, const RowProgress& progress) {
    // The sheet reader stops at one row past the limit itself, before building anything for it.
    return buildImportTable(readFirstSheet(bytes, progress));
}

ImportTable parseImportFile(std::string_view bytes, std::string_view fileName, const RowProgress& progress) {
    if (bytes.empty()) throw ImportError("The file is empty.");
    if (bytes.size() > kMaxImportFileBytes) throwTooLarge();
    const std::string name = asciiLower(fileName);
    if (endsWith(name, ".xlsx") || endsWith(name, ".xlsm") || startsLikeZip(bytes))
        return readXlsxTable(bytes, progress);
    if (endsWith(name, ".xls"))
        throw ImportError("Old .xls files are not supported. Save the file as .xlsx or .csv.");
    return buildImportTable(parseCsv(decodeImportText(bytes), progress));
}

}  // namespace tessaro
