#include "app/shell/ui/app_start.h"

#include <QApplication>
#include <QVBoxLayout>

#include "app/shell/data_location.h"
#include "app/shell/languages.h"
#include "app/shell/ui/color_scheme_source.h"
#include "app/shell/ui/folder_in_use_page.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/theme_controller.h"
#include "product_names.h"

namespace tessaro {

LanguageSources systemLanguageSources() {
    return {deviceLocales(), readCatalogueResource};
}

std::filesystem::path platformDataParent() {
#if defined(_WIN32)
    constexpr DataPlatform platform = DataPlatform::windows;
#else
    constexpr DataPlatform platform = DataPlatform::xdg;
#endif
    const EnvironmentReader environment = [](std::string_view name) -> std::optional<std::string> {
        const QByteArray key(name.data(), static_cast<qsizetype>(name.size()));
        if (!qEnvironmentVariableIsSet(key.constData())) return std::nullopt;
        return qEnvironmentVariable(key.constData()).toStdString();
    };
    return applicationDataParent(platform, environment, TESSARO_COMPANY_NAME, TESSARO_PRODUCT_NAME);
}

namespace {

// Keeps the data folder's lock for as long as its parent lives: past the root view's own destructor, which
// makes the last try of the owed writes.
class HeldLock : public QObject {
  public:
    HeldLock(std::unique_ptr<HeldForLife> lock, QObject* parent) : QObject(parent), lock_(std::move(lock)) {}

  private:
    std::unique_ptr<HeldForLife> lock_;
};

}  // namespace

AppRoot* startApp(QWidget* view, AppStartOptions options) {
    registerBundledFonts();
    auto* layout = view->layout() != nullptr ? view->layout() : new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    if (options.folderInUse) {
        l10n::loadLanguage(deviceLanguageCode(options.languages.deviceLocales), options.languages.catalogues);
        ColorSchemeSource* scheme = options.colorScheme;
        auto* page = new FolderInUsePage(view);
        if (scheme == nullptr) scheme = new SystemColorScheme(page);
        if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            new ThemeController(*application, *scheme, page);
        }
        layout->addWidget(page);
        page->show();
        return nullptr;
    }
    auto app = std::make_unique<AppState>(std::move(options.dataParent), std::move(options.clock));
    auto* root = new AppRoot(std::move(app), std::move(options.sections), std::move(options.languages), view);
    if (options.folderLock) new HeldLock(std::move(options.folderLock), root);

    ColorSchemeSource* scheme = options.colorScheme;
    if (scheme == nullptr) scheme = new SystemColorScheme(root);
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        new ThemeController(*application, *scheme, root);
    }

    layout->addWidget(root);
    root->show();
    // The stored data is read on a thread of its own: the loading page paints, and the host shows the window
    // at its first frame, while a large school's data still loads.
    root->load();
    return root;
}

}  // namespace tessaro
