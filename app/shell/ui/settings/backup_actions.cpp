#include "app/shell/ui/settings/backup_actions.h"

#include <QCoreApplication>
#include <QPointer>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/data/backup_files.h"
#include "app/data/text.h"
#include "app/shell/picked_file.h"
#include "app/shell/settings_rules.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/busy_overlay.h"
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
constexpr std::string_view kSavingBackup = l10n::noop("Saving the backup…");
constexpr std::string_view kRestoringBackup = l10n::noop("Restoring the backup…");

// Runs `work` on the app state's worker thread under a busy layer over `context`'s window, then `done` on
// this thread with the failure of the work (or none). The data stays the app state's: the work touches only
// the store it was handed, and `done` hands the store back and applies the result here, as the start-up load
// does. `done` runs even when the screen has gone meanwhile, so the store always comes back; it is dropped
// only with the window, whose app state then waits for the work as it goes.
void runOffTheInterfaceThread(QWidget* context, AppState& app, const QString& busyText,
                              std::function<void()> work, std::function<void(std::exception_ptr)> done) {
    auto* busy = new BusyOverlay(context, busyText);
    busy->open();
    const QPointer<BusyOverlay> layer(busy);
    QObject* receiver = context->window();
    const auto finish = [layer, done = std::move(done)](std::exception_ptr failure) {
        if (layer) layer->finish();
        done(failure);
    };
    try {
        app.runStoreWork([work = std::move(work), finish, receiver = QPointer<QObject>(receiver)] {
            std::exception_ptr failure;
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            if (receiver) {
                QMetaObject::invokeMethod(
                    receiver.data(), [finish, failure] { finish(failure); }, Qt::QueuedConnection);
            }
        });
    } catch (...) {
        // No thread to be had: the work runs here.
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finish(failure);
    }
}

}  // namespace

void saveBackupToFile(QWidget* context, AppState& app) {
    const QPointer<QWidget> guard(context);
    // Refused before the user picks a place when a change is owed.
    const std::optional<std::function<void(const ByteSink&)>> exportWork = runAction(context, [&] {
        app.retryOwedWrites();
        const auto work = app.beginExport();
        app.endStoreWork();  // taken again below, once the place is known
        return work;
    });
    if (!exportWork || !guard) return;
    const std::optional<std::filesystem::path> path =
        fileDialogs().chooseFileToSave(context, qs(backupFileName(app.now())), backupFilters());
    if (!path || !guard) return;
    std::function<void(const ByteSink&)> work;
    if (!runAction(context, [&] { work = app.beginExport(); })) return;
    runOffTheInterfaceThread(
        context, app, qs(l10n::tr(kSavingBackup)),
        [work, target = *path] {
            // Written as it is read, a document at a time; a backup that grows too large is refused before
            // anything replaces the target.
            writeFileAtomically(target, [&work](const ByteSink& sink) {
                std::uintmax_t written = 0;
                work([&](std::string_view piece) {
                    written += piece.size();
                    if (written > kMaxBackupBytes) throw UserError(std::string(kBackupTooLarge));
                    sink(piece);
                });
            });
        },
        [guard, &app](std::exception_ptr failure) {
            app.endStoreWork();
            if (failure) {
                reportActionFailure(guard, failure);
            } else if (guard) {
                showSnack(guard, qs(l10n::tr("Backup saved.")));
            }
        });
}

void restoreBackupFromFile(QWidget* context, AppState& app) {
    const QPointer<QWidget> guard(context);
    const std::optional<std::filesystem::path> path =
        fileDialogs().chooseFileToOpen(context, backupFilters());
    if (!path || !guard) return;
    // The size is known before anything is read; the bytes are read with the restore, off this thread.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    if (!ec && size > kMaxBackupBytes) {
        showSnack(guard, qs(l10n::tr(kBackupFileTooLarge)), true);
        return;
    }
    const std::string name = pathToUtf8(path->filename());
    const QString message = qs(
        l10n::tr("Everything on this device will be replaced by the backup \"{name}\".", {{"name", name}}));
    if (!confirm(context, qs(l10n::tr("Restore this backup?")), message, qs(l10n::tr("Restore")), true) ||
        !guard)
        return;
    std::optional<AppState::RestoreWork> restore = runAction(context, [&] { return app.beginRestore(); });
    if (!restore) return;
    auto restored = std::make_shared<AppState::RestoredData>();
    runOffTheInterfaceThread(
        context, app, qs(l10n::tr(kRestoringBackup)),
        [work = std::move(*restore), restored, file = *path] {
            try {
                const PickedFile picked = readPickedFile(file, kMaxBackupBytes);
                // Text with broken characters is refused rather than read with substitutes.
                if (!isValidUtf8(picked.bytes))
                    throw std::runtime_error("the backup file is not valid UTF-8");
                *restored = work(picked.bytes);
            } catch (...) {
                restored->failure = std::current_exception();
            }
        },
        [guard, &app, restored](std::exception_ptr) {
            try {
                app.finishRestore(std::move(*restored));
            } catch (const FileTooLarge&) {
                if (guard) showSnack(guard, qs(l10n::tr(kBackupFileTooLarge)), true);
                return;
            } catch (...) {
                reportActionFailure(guard, std::current_exception());
                return;
            }
            if (guard) showSnack(guard, qs(l10n::tr("Backup restored.")));
        });
}

}  // namespace tessaro
