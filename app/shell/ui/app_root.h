#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/translate.h"
#include "app/shell/ui/sections.h"
#include "app/state/app_state.h"

class QStackedLayout;

namespace tessaro {

class HomeShell;
class InterfaceLanguage;
class LoadingPage;

// Where the language of the interface comes from: the device's preferred locales and the catalogues.
struct LanguageSources {
    std::vector<std::string> deviceLocales;
    l10n::CatalogueReader catalogues;
};

// The root view: holds the one AppState for the life of the program, shows the loading page until the data
// is loaded and the home shell from then on, and keeps Qt's layout direction, locale and own texts in step
// with the interface language at every notification.
class AppRoot : public QWidget {
    Q_OBJECT
  public:
    AppRoot(std::unique_ptr<AppState> app, SectionFactories sections, LanguageSources languages,
            QWidget* parent = nullptr);
    ~AppRoot() override;

    AppState& app() { return *app_; }
    // Loads the stored data and the interface language (AppState::loadAppData); the home shell shows at the
    // notification that ends it.
    void load();

    LoadingPage* loadingPage() const { return loading_; }
    HomeShell* homeShell() const { return home_; }

  private:
    void refresh();

    std::unique_ptr<AppState> app_;
    SectionFactories sections_;
    LanguageSources languages_;
    QStackedLayout* pages_;
    LoadingPage* loading_;
    HomeShell* home_ = nullptr;
    InterfaceLanguage* language_;
    std::unique_ptr<AppStateSubscription> subscription_;
};

}  // namespace tessaro
