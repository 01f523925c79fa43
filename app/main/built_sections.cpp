/*
 * Pairs each section with a function that makes its screen from an app state and a parent widget.
 * No screen is made while the table is put together: one comes into being each time its function
 * is called, with the state and parent of that call. Screens that also need the engine's messenger
 * get it through their function's capture.
 */
#include "app/main/built_sections.h"

#include "app/counter/ui/reports_screen.h"
#include "app/counter/ui/sales_history_screen.h"
#include "app/counter/ui/till_screen.h"
#include "app/school/ui/attendance_screen.h"
#include "app/school/ui/exams_screen.h"
#include "app/school/ui/school_section.h"
#include "app/shell/ui/settings/settings_screen.h"
#include "app/students/ui/fees_screen.h"
#include "app/students/ui/students_section.h"
#include "engine/app_api.h"

namespace tessaro {

SectionFactories builtSections(engine::AppContext& context) {
    // The engine's context outlives the application's screens, so its messenger may be held by them.
    engine::ChannelMessenger& messenger = context.messenger();
    // The captures hold after this function returns: capturing a local reference by reference
    // binds to the messenger itself, not to the local name. A local object captured this way would
    // be gone by the time a screen is made.
    return {
        {Section::students,
         [&messenger](AppState& app, QWidget* parent) {
             return new StudentsSection(app, messenger, parent);
         }},
        {Section::fees,
         [&messenger](AppState& app, QWidget* parent) { return new FeesScreen(app, messenger, parent); }},
        {Section::attendance,
         [](AppState& app, QWidget* parent) { return new AttendanceScreen(app, parent); }},
        {Section::exams,
         [&messenger](AppState& app, QWidget* parent) { return new ExamsScreen(app, messenger, parent); }},
        {Section::school, [](AppState& app, QWidget* parent) { return new SchoolSection(app, parent); }},
        {Section::counter,
         [&messenger](AppState& app, QWidget* parent) { return new TillScreen(app, messenger, parent); }},
        {Section::sales,
         [&messenger](AppState& app, QWidget* parent) {
             return new SalesHistoryScreen(app, messenger, parent);
         }},
        {Section::reports, [](AppState& app, QWidget* parent) { return new ReportsScreen(app, parent); }},
        {Section::settings, [](AppState& app, QWidget* parent) { return new SettingsScreen(app, parent); }},
    };
}

}  // namespace tessaro
