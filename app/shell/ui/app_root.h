#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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
    // The smallest window the screens are laid out for.
    static constexpr int kMinWindowWidth = 360;
    static constexpr int kMinWindowHeight = 480;

    AppRoot(std::unique_ptr<AppState> app, SectionFactories sections, LanguageSources languages,
            QWidget* parent = nullptr);
    ~AppRoot() override;

    AppState& app() { return *app_; }
    // Starts the start-up load and returns at once: the stored data is read on a thread of its own, so the
    // loading page paints and the window answers meanwhile; the load finishes on this thread
    // (AppState::finishLoad), and the home shell shows at the notification that ends it. Only the first call
    // loads. Destroying the root while the data is read waits for the read and drops what it found.
    void load();
    // Runs on the reading thread before the read: a test holds the read there. Set before load().
    void setBeforeRead(std::function<void()> hook) { beforeRead_ = std::move(hook); }

    LoadingPage* loadingPage() const { return loading_; }
    HomeShell* homeShell() const { return home_; }

    // What the user answers when the window closes while changes are still owed to the disk.
    enum class CloseAnswer { tryAgain, closeWithoutSaving, stay };
    using CloseQuestion = std::function<CloseAnswer(const QString& title, const QString& text)>;
    // Replaces the question dialog (a test answers it without showing one).
    void setCloseQuestion(CloseQuestion question) { closeQuestion_ = std::move(question); }
    // What the user answers when the window closes while the open bill has lines.
    enum class OpenBillAnswer { hold, discard, stay };
    using OpenBillQuestion = std::function<OpenBillAnswer()>;
    // Replaces the question dialog (a test answers it without showing one).
    void setOpenBillQuestion(OpenBillQuestion question) { openBillQuestion_ = std::move(question); }
    // Asks what becomes of an open bill with lines (held, discarded, or the window stays), then tries the
    // owed writes again and, while they still fail, asks; true when the window may close.
    bool mayClose();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void finishLoad(AppState::StoredData stored);
    void refresh();
    void watchWindow();

    std::unique_ptr<AppState> app_;
    SectionFactories sections_;
    LanguageSources languages_;
    QStackedLayout* pages_;
    LoadingPage* loading_;
    HomeShell* home_ = nullptr;
    InterfaceLanguage* language_;
    std::unique_ptr<AppStateSubscription> subscription_;
    CloseQuestion closeQuestion_;
    OpenBillQuestion openBillQuestion_;
    QPointer<QWidget> watchedWindow_;
    std::function<void()> beforeRead_;
    bool loadStarted_ = false;
    // The thread that reads the stored data; joined when the read has handed over, or by the destructor.
    std::thread reader_;
};

}  // namespace tessaro
