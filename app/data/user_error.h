#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaro {

namespace l10n {
// Marks an English text for the catalogue listing where the lookup happens later (a message kept in a
// constant, a table of month names); the text is returned unchanged.
constexpr std::string_view noop(std::string_view text) {
    return text;
}
}  // namespace l10n

// One named argument's value, held as the text that replaces its placeholder: texts as they are, integers in
// decimal, reals in their shortest exact form (2.0, 1.5), flags as "true" / "false".
class PlaceholderValue {
  public:
    PlaceholderValue(std::string text) : text_(std::move(text)) {}
    PlaceholderValue(std::string_view text) : text_(text) {}
    PlaceholderValue(const char* text) : text_(text) {}
    template <std::integral T>
    PlaceholderValue(T value) {
        if constexpr (std::same_as<T, bool>) {
            text_ = value ? "true" : "false";
        } else {
            text_ = std::to_string(value);
        }
    }
    PlaceholderValue(double value);

    const std::string& text() const { return text_; }
    bool operator==(const PlaceholderValue&) const = default;

  private:
    std::string text_;
};

// Named values for the {name} placeholders of a message, applied in order.
using PlaceholderArgs = std::vector<std::pair<std::string, PlaceholderValue>>;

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

// The text of a failure, for a message or a log: its what(), or "unknown error" for a throw of something that
// is not an exception.
std::string failureText(std::exception_ptr failure);

}  // namespace tessaro
