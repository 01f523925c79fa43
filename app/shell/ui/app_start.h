#pragma once

#include <filesystem>
#include <memory>

#include "app/shell/ui/app_root.h"
#include "app/shell/ui/sections.h"

class QWidget;

namespace tessaro {

class ColorSchemeSource;

// Something the program holds for as long as its root view lives (the data folder's lock).
class HeldForLife {
  public:
    virtual ~HeldForLife() = default;
};

struct AppStartOptions {
    // The platform's application-data folder; the data folder "tessaro" lies inside it.
    std::filesystem::path dataParent;
    SectionFactories sections;
    LanguageSources languages;
    // The system's light or dark preference; the system's own when none is given.
    ColorSchemeSource* colorScheme = nullptr;
    // What time it is for the app state; a benchmark gives the day its generated data ends.
    Clock clock = systemClock();
    // The program's lock on its data folder, held for as long as the root view lives (nothing when the lock
    // could not be had for a reason other than another copy).
    std::unique_ptr<HeldForLife> folderLock;
    // Another copy of the program holds the data folder: nothing of it is read or written, and the view says
    // so instead.
    bool folderInUse = false;
};

// What the application's entry does with the view the engine gives it: the bundled fonts, the theme that
// follows the system, the AppState with the root view filling `view`, and the start-up load, whose read runs
// beside the first paint. Everything made here lives under the root view and goes with it. When another copy
// holds the data folder, the view shows only the refusal (in the device's language) and nothing is returned.
AppRoot* startApp(QWidget* view, AppStartOptions options);

// The sources of the running system: the device's locales and the catalogues compiled into the program.
LanguageSources systemLanguageSources();

// The data folder's parent on this platform, for the company and product of the host's version block.
std::filesystem::path platformDataParent();

}  // namespace tessaro
