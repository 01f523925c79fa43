#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/data/user_error.h"

namespace tessaro {

// A file chosen in an open-file dialog: its name without the folder, and its whole content.
struct PickedFile {
    std::string name;
    std::string bytes;
};

// 15 MB, the largest file that the open-file helpers take (a file of exactly this size is accepted).
inline constexpr std::uintmax_t kPickedFileLimit = 15ull * 1024 * 1024;

// The refusal of a file over the limit; its message is "The file is larger than 15 MB.". Callers that must
// report it as their own kind of error take the message from it.
class FileTooLarge : public UserError {
  public:
    FileTooLarge() : UserError("The file is larger than 15 MB.") {}
};

// Reads a picked file whole. The size comes from the file system first, so a large file is refused without
// reading it; a file that grows meanwhile is still caught, because at most the limit plus one byte is ever
// read. Throws FileTooLarge, or std::runtime_error naming the file when it cannot be read.
PickedFile readPickedFile(const std::filesystem::path& path, std::uintmax_t limit = kPickedFileLimit);

}  // namespace tessaro
