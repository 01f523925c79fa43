// A school with months of sales writes a backup far beyond the old 15 MB limit; the Settings section must
// restore every backup it saved.
#include <QTest>
#include <filesystem>

#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/settings/settings_screen.h"
#include "app/shell/ui/settings/settings_tile.h"
#include "app/shell/ui/snack_bar.h"
#include "app/state/items_operations.h"
#include "app/state/settings_operations.h"
#include "bench/large_school.h"
#include "tests/data/temp_folder.h"
#include "tests/school/ui/school_ui_fixture.h"
#include "tests/shell/ui/settings/scripted_file_dialogs.h"

namespace tessaro::test {

using test::readBytes;
using test::TempFolder;

// Takes a generated data folder through a whole round trip in the Settings section: back up,
// change the data, restore, compare. The folder is filled before the app state loads it, and the
// counts and store name read at that moment are the yardstick at the end. Scripted dialogs supply
// the paths, and each tile click is followed by a wait on the loading flag before its outcome is
// read.
class LargeRestoreTest : public QObject {
    Q_OBJECT
  private slots:
    void theLargeSchoolsBackupIsRestored() {
        TempFolder folder;
        bench::writeLargeSchool(folder.path());
        AppState app(folder.path(), [] { return bench::kLargeSchoolNow; });
        app.loadAppData({"en"}, nullptr);
        QVERIFY(!app.loadError());
        const std::size_t students = app.data().students.size();
        const std::size_t products = app.data().products.size();
        const std::string storeName = app.data().settings.storeName;
        QVERIFY(students > 1000);

        QWidget window;
        window.resize(900, 760);
        auto* screen = new SettingsScreen(app, &window);
        screen->resize(900, 760);
        window.show();
        ScriptedFileDialogs dialogs;
        ScopedFileDialogs scoped(dialogs);
        TempFolder out;
        dialogs.savePath = out.path() / "backup.json";
        screen->tile(QStringLiteral("Back up"))->click();
        // Two minutes instead of the macro's usual five seconds, because the amount of data makes
        // the work slow.
        QTRY_VERIFY_WITH_TIMEOUT(!app.loading(), 120000);  // off the interface thread
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("Backup saved."));
        const std::string saved = readBytes(*dialogs.savePath);
        // 15 * 1024 * 1024 is 15,728,640 bytes. A smaller file would let the rest pass without
        // ever crossing the old limit.
        QVERIFY(saved.size() > std::size_t{15} * 1024 * 1024);

        // One overwritten value and one added record. Without them the comparisons after the
        // restore would hold even if it had done nothing.
        updateSettings(app, [](Settings& s) { s.storeName = "Changed"; });
        saveProduct(app, Product("Added after the backup", 100));
        QCOMPARE(app.data().products.size(), products + 1);

        dialogs.openPath = dialogs.savePath;
        whenShown<ConfirmDialog>([](ConfirmDialog* question) { question->confirmButton()->click(); });
        screen->tile(QStringLiteral("Restore"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!app.loading(), 120000);  // off the interface thread
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("Backup restored."));
        QCOMPARE(app.data().settings.storeName, storeName);
        QCOMPARE(app.data().products.size(), products);
        QCOMPARE(app.data().students.size(), students);
        // Every document of the backup is back on disk as it was saved.
        QVERIFY(app.exportBackup() == saved);
    }
};

TESSARO_UI_TEST(LargeRestoreTest);

}  // namespace tessaro::test

#include "large_restore_test.moc"
