#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/file_store.h"
#include "app/shell/translate.h"

namespace tessaro {

inline constexpr std::string_view kDamagedDocsText = l10n::noop(
    "Some saved data could not be read completely: {names}. A copy of each file is kept in the data folder.");

// The text of the warning banner after start-up, in the interface language: the load error when the load
// failed, otherwise the documents the load found damaged (unreadable, or with records that share an id);
// nothing when everything was read.
std::optional<std::string> loadWarning(const std::optional<std::string>& loadError,
                                       const std::vector<DamagedDoc>& damaged);

}  // namespace tessaro
