#include "app/shell/picked_file.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tessaro {

PickedFile readPickedFile(const std::filesystem::path& path, std::uintmax_t limit) {
    PickedFile file;
    file.name = path.filename().string();
    auto fail = [&](const std::string& why) {
        throw std::runtime_error("The file \"" + file.name + "\" could not be read: " + why);
    };

    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) fail(ec.message());
    if (size > limit) throw FileTooLarge();

    std::ifstream in(path, std::ios::binary);
    if (!in) fail("it cannot be opened");
    // The size may have changed since it was asked for; reading stops one byte past the limit, which is
    // enough to know.
    file.bytes.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    while (file.bytes.size() <= limit) {
        const std::uintmax_t room = limit + 1 - file.bytes.size();
        in.read(chunk, static_cast<std::streamsize>(room < sizeof chunk ? room : sizeof chunk));
        file.bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) fail("a read failed");
    if (file.bytes.size() > limit) throw FileTooLarge();
    return file;
}

}  // namespace tessaro
