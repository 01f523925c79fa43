#include "app/shell/ui/app_root.h"

#include <QCloseEvent>
#include <QStackedLayout>

#include "app/counter/bill_totals.h"
#include "app/shell/close_warning.h"
#include "app/shell/format.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/counter_operations.h"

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
    closeQuestion_ = [this](const QString& title, const QString& text) {
        ConfirmOptions options;
        options.cancelLabel = qs(l10n::tr(kCloseWithoutSavingText));
        options.confirmIsSafe = true;
        switch (ask(this, title, text, qs(l10n::tr(kTryAgainText)), options)) {
            case ConfirmDialog::Answer::confirmed:
                return CloseAnswer::tryAgain;
            case ConfirmDialog::Answer::declined:
                return CloseAnswer::closeWithoutSaving;
            case ConfirmDialog::Answer::dismissed:
                break;
        }
        return CloseAnswer::stay;
    };
    openBillQuestion_ = [this] {
        ConfirmOptions options;
        options.cancelLabel = qs(l10n::tr("Discard"));
        options.dismissLabel = qs(l10n::tr("Cancel"));
        options.confirmIsSafe = true;
        const std::string count = formatNumber(billQuantity(app_->openBill()));
        switch (
            ask(this, qs(l10n::tr("Hold the open bill?")),
                qs(l10n::tr("The bill of {n} items is not paid. Hold it to finish it later, or discard it.",
                            {{"n", count}})),
                qs(l10n::tr("Hold bill")), options)) {
            case ConfirmDialog::Answer::confirmed:
                return OpenBillAnswer::hold;
            case ConfirmDialog::Answer::declined:
                return OpenBillAnswer::discard;
            case ConfirmDialog::Answer::dismissed:
                break;
        }
        return OpenBillAnswer::stay;
    };
    refresh();
}

bool AppRoot::mayClose() {
    // A basket is not lost to a stray click on the window's close button.
    if (app_->loaded() && !app_->openBill().lines.empty()) {
        switch (openBillQuestion_()) {
            case OpenBillAnswer::hold:
                try {
                    holdBill(*app_);
                } catch (const WriteOwed&) {
                    // Held in memory and owed to the disk: the question below offers to try again.
                } catch (...) {
                    runAction(this, [e = std::current_exception()] { std::rethrow_exception(e); });
                    return false;
                }
                break;
            case OpenBillAnswer::discard:
                break;
            case OpenBillAnswer::stay:
                return false;
        }
    }
    while (!app_->retryOwedWrites()) {
        const QString text = qs(unsavedAtCloseText(app_->owedWrites(), app_->owedWriteCause()));
        switch (closeQuestion_(qs(l10n::tr(kUnsavedAtCloseTitle)), text)) {
            case CloseAnswer::tryAgain:
                continue;
            case CloseAnswer::closeWithoutSaving:
                return true;
            case CloseAnswer::stay:
                return false;
        }
    }
    return true;
}

bool AppRoot::event(QEvent* event) {
    // The window is the one this view ends up in, which may change after construction.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) watchWindow();
    if (event->type() == QEvent::Close && isWindow() && !mayClose()) {
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void AppRoot::watchWindow() {
    QWidget* current = window();
    if (current == watchedWindow_) return;
    if (watchedWindow_ != nullptr) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = current;
    if (current != this) {
        current->installEventFilter(this);
        // The window the view is embedded in carries the program's name to the system's task list.
        current->setWindowTitle(windowTitle());
    }
    // Below this the navigation and the forms' fields no longer fit side by side with their labels.
    current->setMinimumSize(current->minimumSize().expandedTo(QSize(kMinWindowWidth, kMinWindowHeight)));
}

bool AppRoot::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Close && !mayClose()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

AppRoot::~AppRoot() {
    // The read uses the app state's store, and its code goes when the application library is unloaded after
    // this view: it must end first. What it found is dropped with the queued call that would have taken it.
    if (reader_.joinable()) reader_.join();
    // The last chance for a change whose write failed earlier to reach the disk.
    if (app_) app_->retryOwedWrites();
    // The screens listen to the app state: they go while it still exists.
    subscription_.reset();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
}

void AppRoot::load() {
    if (loadStarted_) return;
    loadStarted_ = true;
    AppState::StoredDataRead read;
    try {
        read = app_->beginLoad();
    } catch (...) {
        qWarning("Tessaro error: the start-up load could not start");
        return;
    }
    // Nothing may leave the reading thread. The read turns its own failures into the load error (the store
    // then distrusts every document); a hook that fails does not stop it.
    auto readNow = [read, before = beforeRead_]() {
        try {
            if (before) before();
        } catch (...) {
        }
        AppState::StoredData stored;
        try {
            stored = read();
        } catch (...) {
            stored.failed = true;
        }
        return stored;
    };
    try {
        reader_ = std::thread([this, readNow] {
            try {
                auto stored = std::make_shared<AppState::StoredData>(readNow());
                // Queued to this view's thread; dropped unread when the view is gone by then.
                QMetaObject::invokeMethod(
                    this, [this, stored] { finishLoad(std::move(*stored)); }, Qt::QueuedConnection);
            } catch (...) {
                qWarning("Tessaro error: the stored data could not be handed over");
            }
        });
    } catch (...) {
        // No thread to be had: the read runs here, as it did before there was one.
        finishLoad(readNow());
    }
}

void AppRoot::finishLoad(AppState::StoredData stored) {
    // The reader has handed over its result and is ending.
    if (reader_.joinable()) reader_.join();
    // finishLoad absorbs every failure of the stored data; the language's must not escape a Qt slot either.
    try {
        app_->finishLoad(std::move(stored), languages_.deviceLocales, languages_.catalogues);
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
