#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaro {

// Named values for the {name} placeholders of a message, applied in order.
using PlaceholderArgs = std::vector<std::pair<std::string, std::string>>;

// `text` with every {key} replaced by its value, the arguments applied one after another; a placeholder
// without an argument stays as written.
std::string replacePlaceholders(std::string_view text, const PlaceholderArgs& args);

// An error that the user is meant to read: an English message (the catalogue key) and its arguments. The
// action runner translates the message and fills the placeholders in the chosen language.
class UserError : public std::exception {
public:
    explicit UserError(std::string message, PlaceholderArgs args = {})
        : message_(std::move(message)), args_(std::move(args)), text_(replacePlaceholders(message_, args_)) {}

    const std::string& message() const { return message_; }
    const PlaceholderArgs& args() const { return args_; }
    // The English text with the placeholders filled.
    const std::string& toString() const { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string message_;
    PlaceholderArgs args_;
    std::string text_;
};

}  // namespace tessaro
