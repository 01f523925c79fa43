#pragma once

#include <string>

#include "app/shell/setup.h"
#include "app/state/app_state.h"

namespace tessaro {

// The setup's button: stores the answers and writes settings.json, then notifies, so that the home shell
// opens its sections only once the answers are safely stored. A failed write restores the record as it was
// (the screen still holds the answers for another try) and reaches the caller. Then, when examples are asked
// for and there are no items and no classes yet, adds the sample data; its failure reaches the caller with
// the setup already stored.
void completeSetup(AppState& app, const SetupChoices& choices);

// Stores the interface language chosen in the settings ("" follows the device) and commits. The caller has
// loaded the language already, so that the screens retranslate at the notification.
void saveLanguage(AppState& app, const std::string& code);

}  // namespace tessaro
