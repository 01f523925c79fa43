#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/shell/setup.h"
#include "app/state/app_state.h"

namespace tessaro {

// The setup's button: stores the answers and writes settings.json, then notifies, so that the home shell
// opens its sections only once the answers are safely stored. A failed write restores the record as it was
// (the screen still holds the answers for another try) and reaches the caller. Then, when examples are asked
// for and there are no items and no classes yet, adds the sample data; its failure reaches the caller with
// the setup already stored.
void completeSetup(AppState& app, const SetupChoices& choices);

// The language change: stores the interface language chosen in the settings ("" follows the device), loads
// it with the start-up load's sources, and commits, so that the screens retranslate at the notification.
void saveLanguage(AppState& app, const std::string& code);

// Applies `change` to the stored settings, notifies and writes settings.json; a failed write is owed and
// reaches the caller as WriteOwed with the change kept.
void updateSettings(AppState& app, const std::function<void(Settings&)>& change);

// The refusal of a backup that would be too large to restore.
inline constexpr std::string_view kBackupTooLarge =
    l10n::noop("The backup is larger than 1 GB, so it cannot be saved.");

// The backup text of everything stored, written documents owed first so that the backup holds what the
// screens show. Throws UserError naming an unreadable document, or kBackupTooLarge.
std::string exportBackup(AppState& app);

}  // namespace tessaro
