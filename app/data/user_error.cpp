/*
 * Turns real numbers, message arguments and caught failures into the plain text that a message to
 * the user is made of.
 */
#include "app/data/user_error.h"

#include <cmath>

#include "app/data/json.h"

namespace tessaro {

PlaceholderValue::PlaceholderValue(double value) {
    if (std::isnan(value)) {
        text_ = "NaN";
    } else if (std::isinf(value)) {
        text_ = value < 0 ? "-Infinity" : "Infinity";
    } else {
        text_ = formatReal(value);
    }
}

std::string replacePlaceholders(std::string_view text, const PlaceholderArgs& args) {
    std::string out(text);
    for (const auto& [key, value] : args) {
        const std::string placeholder = "{" + key + "}";
        std::string next;
        std::size_t from = 0;
        // A value just inserted is not searched again for its own key, so the pass ends even if it
        // contains that key. Later arguments do search it: "{a}" with a = "{b}" and then b = "x"
        // gives "x".
        for (std::size_t at = out.find(placeholder); at != std::string::npos;
             at = out.find(placeholder, from)) {
            next.append(out, from, at - from);
            next += value.text();
            from = at + placeholder.size();
        }
        next.append(out, from, std::string::npos);
        out = std::move(next);
    }
    return out;
}

std::string failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace tessaro
