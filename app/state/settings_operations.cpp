/*
 * Changes the stored settings and builds the backup text. The setup writes before it notifies and
 * rolls back in memory on failure, while the language and settings changes go through the ordinary
 * commit.
 */
#include "app/state/settings_operations.h"
#include "app/state/store_access.h"

#include "app/data/backup_files.h"
#include "app/state/sample_data.h"

namespace tessaro {

void completeSetup(AppState& app, const SetupChoices& choices) {
    Settings& settings = mutableData(app).settings;
    const Settings before = settings;
    applySetup(serviceOf(app), choices);
    try {
        app.commitWrittenFirst();
    } catch (...) {
        // `settings` refers to the live record, so this assignment undoes what applySetup stored.
        settings = before;
        throw;
    }
    if (choices.addExamples && mutableData(app).products.empty() && mutableData(app).classes.empty())
        addSampleData(app);
}

void saveLanguage(AppState& app, const std::string& code) {
    chooseLanguage(serviceOf(app), code);
    // Before the notification, so that the screens retranslate at it.
    app.loadInterfaceLanguage();
    app.commit();
}

void updateSettings(AppState& app, const std::function<void(Settings&)>& change) {
    change(mutableData(app).settings);
    // `change` edits the record directly, so the document must be marked here for the commit to
    // write it.
    serviceOf(app).touch(DocRef::of(DocRef::Kind::settings));
    app.commit();
}

std::string exportBackup(AppState& app) {
    app.retryOwedWrites();
    std::string text = app.exportBackup();
    if (text.size() > kMaxBackupBytes) throw UserError(std::string(kBackupTooLarge));
    return text;
}

}  // namespace tessaro
