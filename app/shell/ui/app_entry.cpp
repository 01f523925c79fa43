// The application's entry, called once by the engine with the view to fill.
#include <QWidget>
#include <exception>

#include "app/school/ui/school_section.h"
#include "app/shell/ui/app_start.h"
#include "app/students/ui/students_section.h"
#include "engine/app_api.h"

namespace {

// The screens of the built sections. A section's library adds its factory here; a section without one shows
// an empty page with its title.
tessaro::SectionFactories builtSections(tessaro::engine::AppContext& context) {
    using tessaro::AppState;
    using tessaro::Section;
    // The engine's context outlives the application's screens, so its messenger may be held by them.
    tessaro::engine::ChannelMessenger& messenger = context.messenger();
    return {
        {Section::students,
         [&messenger](AppState& app, QWidget* parent) {
             return new tessaro::StudentsSection(app, messenger, parent);
         }},
        {Section::school,
         [](AppState& app, QWidget* parent) { return new tessaro::SchoolSection(app, parent); }},
    };
}

}  // namespace

TESSARO_APP_EXPORT int tessaro_app_main(tessaro::engine::AppContext* context) {
    QWidget* view = context != nullptr ? context->view() : nullptr;
    if (view == nullptr) return 1;
    try {
        tessaro::AppStartOptions options;
        options.dataParent = tessaro::platformDataParent();
        options.sections = builtSections(*context);
        options.languages = tessaro::systemLanguageSources();
        tessaro::startApp(view, std::move(options));
    } catch (const std::exception&) {
        return 1;
    }
    return 0;
}
