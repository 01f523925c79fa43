#include "app/shell/ui/settings/backup_actions.h"

#include <QPointer>
#include <stdexcept>

#include "app/data/backup_files.h"
#include "app/data/text.h"
#include "app/shell/picked_file.h"
#include "app/shell/settings_rules.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/settings_operations.h"

namespace tessaro {

namespace {

const QStringList& backupFilters() {
    static const QStringList filters{QStringLiteral("JSON (*.json)")};
    return filters;
}

constexpr std::string_view kBackupFileTooLarge = l10n::noop("The file is larger than 1 GB.");

}  // namespace

void saveBackupToFile(QWidget* context, AppState& app) {
    const QPointer<QWidget> guard(context);
    const std::optional<bool> saved = runAction(context, [&] {
        const std::string text = exportBackup(app);
        return saveFileBytes(context, qs(backupFileName(app.now())), backupFilters(),
                             QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    });
    if (saved.value_or(false) && guard) showSnack(guard, qs(l10n::tr("Backup saved.")));
}

void restoreBackupFromFile(QWidget* context, AppState& app) {
    const QPointer<QWidget> guard(context);
    const std::optional<std::filesystem::path> path =
        fileDialogs().chooseFileToOpen(context, backupFilters());
    if (!path || !guard) return;
    std::optional<PickedFile> picked;
    try {
        picked = readPickedFile(*path, kMaxBackupBytes);
    } catch (const FileTooLarge&) {
        showSnack(guard, qs(l10n::tr(kBackupFileTooLarge)), true);
        return;
    } catch (...) {
        reportActionFailure(guard, std::current_exception());
        return;
    }
    const QString message = qs(l10n::tr(
        "Everything on this device will be replaced by the backup \"{name}\".", {{"name", picked->name}}));
    if (!confirm(context, qs(l10n::tr("Restore this backup?")), message, qs(l10n::tr("Restore")), true) ||
        !guard)
        return;
    const bool restored = runAction(context, [&] {
        // Text with broken characters is refused rather than read with substitutes.
        if (!isValidUtf8(picked->bytes)) throw std::runtime_error("the backup file is not valid UTF-8");
        app.restoreBackup(picked->bytes);
        picked.reset();
    });
    if (restored && guard) showSnack(guard, qs(l10n::tr("Backup restored.")));
}

}  // namespace tessaro
