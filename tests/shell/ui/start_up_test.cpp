// The start-up load reads the stored data on a thread of its own while the loading page shows.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/shell/ui/app_root.h"
#include "app/shell/ui/app_start.h"
#include "app/shell/ui/folder_in_use_page.h"
#include "app/shell/ui/home_shell.h"
#include "app/shell/ui/loading_page.h"
#include "app/state/app_state.h"
#include "tests/shell/ui/shell_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// Holds the start-up read until opened. It opens when it goes, so that a test that fails while the read is
// held does not leave the reading thread, and the root that waits for it, hanging.
class ReadGate {
  public:
    ReadGate() = default;
    ReadGate(const ReadGate&) = delete;
    ReadGate& operator=(const ReadGate&) = delete;
    ~ReadGate() { open(); }

    // The hook for AppRoot::setBeforeRead; it shares the gate's state, which outlives the gate. A read held
    // on the interface thread would stop the event loop with it: the gate gives way after ten seconds, and
    // the test then finds the data loaded before the page painted instead of hanging.
    std::function<void()> hold() const {
        return [state = state_] {
            std::unique_lock lock(state->mutex);
            state->reached = true;
            state->changed.wait_for(lock, std::chrono::seconds(10), [&state] { return state->open; });
        };
    }
    bool reached() const {
        std::lock_guard lock(state_->mutex);
        return state_->reached;
    }
    void open() {
        {
            std::lock_guard lock(state_->mutex);
            state_->open = true;
        }
        state_->changed.notify_all();
    }

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool reached = false;
        bool open = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count() const { return count_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return QObject::eventFilter(watched, event);
    }

  private:
    int count_ = 0;
};

// The root view over the fixture's data folder, filling a window that is not yet shown; its load is not
// started.
AppRoot* rootIn(QWidget& window) {
    LanguageSources languages{{"en-GB"}, [](std::string_view) { return std::optional<std::string>(); }};
    auto* root =
        new AppRoot(std::make_unique<AppState>(platformDataParent()), {}, std::move(languages), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);
    window.resize(1000, 700);
    return root;
}

const std::string kStudents = R"([{"id":"s1","name":"Ann"},{"id":"s2","name":"Bob"}])";

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT
  private slots:
    void theLoadingPagePaintsWhileTheStoredDataIsStillBeingRead() {
        ShellFixture fixture;
        fixture.writeSettings("");
        fixture.writeDocument("customers.json", kStudents);
        QWidget window;
        AppRoot* root = rootIn(window);
        ReadGate gate;  // after the window: opened before the root waits for the read
        root->setBeforeRead(gate.hold());
        const PaintCounter painted(root->loadingPage());
        window.show();
        root->load();

        QTRY_VERIFY(gate.reached());
        QTRY_VERIFY(painted.count() > 0);
        // The event loop runs on while the read is held; none of the data is in yet.
        QTest::qWait(50);
        QVERIFY(!root->app().loaded());
        QVERIFY(root->homeShell() == nullptr);
        QVERIFY(root->loadingPage()->isVisible());

        gate.open();
        waitUntilLoaded(*root);
        QVERIFY(root->homeShell()->isVisible());
        QVERIFY(!root->app().loadError().has_value());
        QCOMPARE(root->app().data().settings.storeName, "Hill View");
        QCOMPARE(root->app().data().students.size(), std::size_t(2));
        QTRY_VERIFY(root->loadingPage() == nullptr);
    }

    void closingTheWindowWhileTheDataIsReadWaitsForTheReadAndLosesNothing() {
        ShellFixture fixture;
        fixture.writeSettings("");
        fixture.writeDocument("customers.json", kStudents);
        const std::string settings = readFile(fixture.documentFile("settings.json"));
        auto window = std::make_unique<QWidget>();
        AppRoot* root = rootIn(*window);
        ReadGate gate;
        root->setBeforeRead(gate.hold());
        window->show();
        root->load();
        QTRY_VERIFY(gate.reached());

        // Nothing is owed, so the window closes without a question; the read is let go while the root is
        // being destroyed, which waits for it and drops what it found.
        QVERIFY(window->close());
        std::thread opener([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            gate.open();
        });
        window.reset();
        opener.join();
        QCoreApplication::processEvents();

        // Nothing was written or set aside, and the next start reads everything.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(fixture.dataFolder()))
            ++files;
        QCOMPARE(files, std::size_t(2));
        QCOMPARE(readFile(fixture.documentFile("customers.json")), kStudents);
        QCOMPARE(readFile(fixture.documentFile("settings.json")), settings);
        QWidget next;
        AppRoot* again = rootIn(next);
        again->load();
        waitUntilLoaded(*again);
        QVERIFY(!again->app().loadError().has_value());
        QCOMPARE(again->app().data().students.size(), std::size_t(2));
    }

    // Another copy of the program holds the data folder: this one says so, translated, and neither reads nor
    // writes the folder.
    void aCopyStartedOnAFolderInUseShowsTheRefusalAndTouchesNothing() {
        ShellFixture fixture;
        fixture.writeSettings("fr");
        fixture.writeDocument("customers.json", kStudents);
        const auto snapshot = [&] {
            std::map<std::string, std::string> files;
            for (const auto& entry : std::filesystem::directory_iterator(fixture.dataFolder()))
                files[entry.path().filename().string()] = readFile(entry.path());
            return files;
        };
        const auto before = snapshot();
        QWidget window;
        AppStartOptions options;
        options.dataParent = platformDataParent();
        // The device's language, since the folder's settings are not read.
        options.languages = {
            {"de-DE"}, [](std::string_view code) -> std::optional<std::string> {
                if (code != "de") return std::nullopt;
                return std::string(R"({"Tessaro is already open on this computer. Use the window )"
                                   R"(that is open; this one cannot change your data.":"Schon offen."})");
            }};
        FakeColorScheme scheme;
        options.colorScheme = &scheme;
        options.folderInUse = true;
        QVERIFY(startApp(&window, std::move(options)) == nullptr);
        window.show();
        QTest::qWait(50);

        auto* page = window.findChild<FolderInUsePage*>();
        QVERIFY(page != nullptr);
        QVERIFY(page->isVisible());
        QCOMPARE(page->message()->text(), QStringLiteral("Schon offen."));
        QVERIFY(window.findChild<AppRoot*>() == nullptr);
        QCOMPARE(snapshot(), before);
        l10n::loadLanguage("en", nullptr);
    }
};

TESSARO_UI_TEST(StartUpTest);

}  // namespace tessaro::test

#include "start_up_test.moc"
