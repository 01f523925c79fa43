#include "app/state/settings_operations.h"

#include "app/state/sample_data.h"

namespace tessaro {

void completeSetup(AppState& app, const SetupChoices& choices) {
    Settings& settings = app.data().settings;
    const Settings before = settings;
    applySetup(app.service(), choices);
    try {
        app.commitWrittenFirst(Change::settings);
    } catch (...) {
        settings = before;
        throw;
    }
    if (choices.addExamples && app.data().products.empty() && app.data().classes.empty()) addSampleData(app);
}

void saveLanguage(AppState& app, const std::string& code) {
    chooseLanguage(app.service(), code);
    app.commit(Change::settings);
}

}  // namespace tessaro
