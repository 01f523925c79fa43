#pragma once

#include <stdexcept>
#include <string>

namespace tessaro {

// A refused item-list file. The message is shown to the user as it stands: the import's messages are not
// looked up in the language catalogues.
class ImportError : public std::runtime_error {
  public:
    explicit ImportError(const std::string& message) : std::runtime_error(message) {}

    std::string message() const { return what(); }
};

}  // namespace tessaro
