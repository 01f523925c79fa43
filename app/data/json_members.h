#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaro {

// The members of a JSON object text with each value left as its raw text, so that a large object (a backup
// of a whole data folder) can be read one member at a time instead of all at once. Keys are decoded; a key
// given twice keeps its first position and its last value. Nothing when the text is not an object of that
// form. The value texts are not checked here: each must still go through parseJson, which refuses any that is
// not valid JSON, so a text is accepted as a whole only when it is valid JSON.
using RawMembers = std::vector<std::pair<std::string, std::string_view>>;
std::optional<RawMembers> rawObjectMembers(std::string_view text);

}  // namespace tessaro
