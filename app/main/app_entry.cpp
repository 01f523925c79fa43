// The application's entry, called once by the engine with the view to fill.
#include <QWidget>
#include <exception>

#include "app/main/built_sections.h"
#include "app/shell/ui/app_header.h"
#include "app/shell/ui/app_start.h"
#include "app/shell/ui/update/update_badge.h"
#include "engine/app_api.h"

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
        options.sections = tessaro::builtSections(*context);
        options.languages = tessaro::systemLanguageSources();
        tessaro::startApp(view, std::move(options));
    } catch (const std::exception&) {
        return 1;
    }
    return 0;
}
