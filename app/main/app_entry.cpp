// The application's entry, called once by the engine with the view to fill.
#include <QWidget>
#include <exception>

#include "app/main/built_sections.h"
#include "app/shell/ui/app_start.h"
#include "engine/app_api.h"

TESSARO_APP_EXPORT int tessaro_app_main(tessaro::engine::AppContext* context) {
    QWidget* view = context != nullptr ? context->view() : nullptr;
    if (view == nullptr) return 1;
    try {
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
