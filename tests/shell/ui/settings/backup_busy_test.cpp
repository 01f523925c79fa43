// Backup and restore run off the interface thread: the window shows that it is busy and keeps answering.
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "app/data/file_io.h"
#include "app/shell/ui/busy_overlay.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/settings/settings_screen.h"
#include "app/shell/ui/settings/settings_tile.h"
#include "app/shell/ui/snack_bar.h"
#include "app/state/settings_operations.h"
#include "tests/data/temp_folder.h"
#include "tests/school/ui/school_ui_fixture.h"
#include "tests/shell/ui/settings/scripted_file_dialogs.h"

namespace tessaro::test {

namespace {

// Holds every write-side step of the store's thread until opened; opens by itself after ten seconds, and when
// it goes, so that a failing test never leaves the thread hanging.
class StepGate {
  public:
    StepGate() {
        const std::thread::id interfaceThread = std::this_thread::get_id();
        setFileStepHook([this, interfaceThread](FileStep, const std::filesystem::path&) {
            if (std::this_thread::get_id() == interfaceThread) return;
            std::unique_lock lock(mutex_);
            reached_ = true;
            changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
        });
    }
    ~StepGate() {
        open();
        setFileStepHook({});
    }
    bool reached() {
        std::lock_guard lock(mutex_);
        return reached_;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool open_ = false;
};

}  // namespace

class BackupBusyTest : public QObject {
    Q_OBJECT
  private slots:
    void theWindowAnswersWhileABackupIsSavedAndRestored() {
        TempFolder folder;
        AppState app(folder.path(), [] { return LocalTime{2025, 3, 7, 9, 30, 0, 0}; });
        app.loadAppData({"en"}, nullptr);
        updateSettings(app, [](Settings& s) { s.storeName = "Hill View"; });
        QWidget window;
        window.resize(900, 760);
        auto* screen = new SettingsScreen(app, &window);
        screen->resize(900, 760);
        window.show();
        ScriptedFileDialogs dialogs;
        ScopedFileDialogs scoped(dialogs);
        TempFolder out;
        dialogs.savePath = out.path() / "backup.json";

        struct Step {
            const char* what;
            QString tile;
            QString done;
        };
        const Step steps[] = {
            {"a backup", QStringLiteral("Back up"), QStringLiteral("Backup saved.")},
            {"a restore", QStringLiteral("Restore"), QStringLiteral("Backup restored.")},
        };
        for (const Step& step : steps) {
            if (step.tile == QStringLiteral("Restore")) {
                updateSettings(app, [](Settings& s) { s.storeName = "Changed"; });
                dialogs.openPath = dialogs.savePath;
                whenShown<ConfirmDialog>([](ConfirmDialog* question) { question->confirmButton()->click(); });
            }
            StepGate gate;
            screen->tile(step.tile)->click();
            // The click has returned with the work held on its thread: the window shows that it is busy.
            QVERIFY2(app.loading(), step.what);
            QTRY_VERIFY2(
                window.findChild<BusyOverlay*>() != nullptr && window.findChild<BusyOverlay*>()->isVisible(),
                step.what);
            QTRY_VERIFY2(gate.reached(), step.what);

            // An event is processed while the work is held.
            bool answered = false;
            QTimer::singleShot(0, [&answered] { answered = true; });
            QTRY_VERIFY2(answered, step.what);
            QVERIFY2(app.loading(), step.what);
            // Escape does not end the busy state.
            QTest::keyClick(window.findChild<BusyOverlay*>(), Qt::Key_Escape);
            QVERIFY2(app.loading(), step.what);
            QVERIFY2(window.findChild<BusyOverlay*>()->isVisible(), step.what);

            gate.open();
            QTRY_VERIFY2(!app.loading(), step.what);
            QTRY_VERIFY2(SnackBar::current() != nullptr && SnackBar::current()->text() == step.done,
                         step.what);
            QTRY_VERIFY2(window.findChild<BusyOverlay*>() == nullptr, step.what);
        }
        QCOMPARE(app.data().settings.storeName, std::string("Hill View"));
    }
};

TESSARO_UI_TEST(BackupBusyTest);

}  // namespace tessaro::test

#include "backup_busy_test.moc"
