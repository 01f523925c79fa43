#include "app/state/settings_operations.h"

#include "app/data/backup_files.h"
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

void updateSettings(AppState& app, const std::function<void(Settings&)>& change) {
    change(app.data().settings);
    app.service().touch(DocRef::of(DocRef::Kind::settings));
    app.commit(Change::settings);
}

std::string exportBackup(AppState& app) {
    app.retryOwedWrites();
    std::string text = app.exportBackup();
    if (text.size() > kMaxBackupBytes) throw UserError(std::string(kBackupTooLarge));
    return text;
}

}  // namespace tessaro
