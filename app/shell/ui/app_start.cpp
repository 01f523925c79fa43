#include "app/shell/ui/app_start.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shell/data_location.h"
#include "app/shell/ui/color_scheme_source.h"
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

AppRoot* startApp(QWidget* view, AppStartOptions options) {
    registerBundledFonts();
    auto app = std::make_unique<AppState>(std::move(options.dataParent));
    auto* root = new AppRoot(std::move(app), std::move(options.sections), std::move(options.languages), view);

    ColorSchemeSource* scheme = options.colorScheme;
    if (scheme == nullptr) scheme = new SystemColorScheme(root);
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        new ThemeController(*application, *scheme, root);
    }

    auto* layout = view->layout() != nullptr ? view->layout() : new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);
    root->show();
    // The loading page paints first; the stored data loads from the event loop right after.
    QTimer::singleShot(0, root, [root] { root->load(); });
    return root;
}

}  // namespace tessaro
