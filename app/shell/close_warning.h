#pragma once

#include <string>
#include <string_view>

#include "app/data/doc_ref.h"
#include "app/shell/translate.h"

namespace tessaro {

inline constexpr std::string_view kUnsavedAtCloseTitle = l10n::noop("Some changes are not saved");
inline constexpr std::string_view kUnsavedAtCloseText =
    l10n::noop("These changes could not be saved: {names} ({e}). If you close now, they are lost.");
inline constexpr std::string_view kTryAgainText = l10n::noop("Try again");
inline constexpr std::string_view kCloseWithoutSavingText = l10n::noop("Close without saving");

// The question held up at close while written changes are still owed, in the interface language: which
// documents are not on disk and what the store said when they were last tried.
std::string unsavedAtCloseText(const DocRefs& owed, const std::string& cause);

}  // namespace tessaro
