// The application's entry, called once by the engine with the view to fill.
#include <QWidget>
#include <exception>
#include <memory>

#include "app/data/data_folder.h"
#include "app/main/built_sections.h"
#include "app/shell/ui/app_header.h"
#include "app/shell/ui/app_start.h"
#include "app/shell/ui/update/update_badge.h"
#include "engine/app_api.h"
#include "host/platform.h"

namespace {

using tessaro::host::platform::FolderLock;

// The data folder's lock, held by the root view for the program's life.
struct HeldFolderLock : tessaro::HeldForLife {
    explicit HeldFolderLock(const std::filesystem::path& file) : lock(file) {}
    FolderLock lock;
};

}  // namespace

TESSARO_APP_EXPORT int tessaro_app_main(tessaro::engine::AppContext* context) {
    QWidget* view = context != nullptr ? context->view() : nullptr;
    if (view == nullptr) return 1;
    try {
        // Every header, the loading page's first, shows the one update check of this run.
        tessaro::engine::ChannelMessenger& messenger = context->messenger();
        tessaro::setHeaderActionFactory(
            [&messenger](QWidget* parent) { return new tessaro::UpdateBadge(messenger, parent); });
        tessaro::AppStartOptions options;
        options.dataParent = tessaro::platformDataParent();
        // One copy of the program per data folder, claimed before anything of the folder is read or
        // written: a second copy would write whole documents from its own memory over the first one's.
        auto lock = std::make_unique<HeldFolderLock>(options.dataParent / tessaro::kFolderLockName);
        options.folderInUse = lock->lock.outcome() == FolderLock::Outcome::inUse;
        // A lock the system cannot give at all (a folder without locks) does not keep the program from
        // its data; the folder's own faults show when it is read.
        if (lock->lock.outcome() == FolderLock::Outcome::held) options.folderLock = std::move(lock);
        options.sections = tessaro::builtSections(*context);
        options.languages = tessaro::systemLanguageSources();
        tessaro::startApp(view, std::move(options));
    } catch (const std::exception&) {
        return 1;
    }
    return 0;
}
