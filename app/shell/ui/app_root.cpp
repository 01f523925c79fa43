#include "app/shell/ui/app_root.h"

#include <QStackedLayout>

#include "app/shell/ui/home_shell.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/loading_page.h"

namespace tessaro {

AppRoot::AppRoot(std::unique_ptr<AppState> app, SectionFactories sections, LanguageSources languages,
                 QWidget* parent)
    : QWidget(parent),
      app_(std::move(app)),
      sections_(std::move(sections)),
      languages_(std::move(languages)),
      pages_(new QStackedLayout(this)),
      loading_(new LoadingPage(this)),
      language_(new InterfaceLanguage(this)) {
    setObjectName(QStringLiteral("AppRoot"));
    // The name of the program's window where the system lists it.
    setWindowTitle(QStringLiteral("Tessaro \u2013 norvane"));
    pages_->addWidget(loading_);
    subscription_ =
        std::make_unique<AppStateSubscription>(*app_, Changes{Change::settings}, [this] { refresh(); });
    refresh();
}

AppRoot::~AppRoot() {
    // The last chance for a change whose write failed earlier to reach the disk.
    if (app_) app_->retryOwedWrites();
    // The screens listen to the app state: they go while it still exists.
    subscription_.reset();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
}

void AppRoot::load() {
    // loadAppData absorbs every failure of the stored data and of the language; nothing else may escape a
    // Qt slot either.
    try {
        app_->loadAppData(languages_.deviceLocales, languages_.catalogues);
    } catch (...) {
        qWarning("Tessaro error: the start-up load failed");
    }
}

void AppRoot::refresh() {
    language_->follow();
    if (!app_->loaded() || home_ != nullptr) return;
    home_ = new HomeShell(*app_, sections_, this);
    pages_->addWidget(home_);
    pages_->setCurrentWidget(home_);
    pages_->removeWidget(loading_);
    loading_->deleteLater();
    loading_ = nullptr;
}

}  // namespace tessaro
