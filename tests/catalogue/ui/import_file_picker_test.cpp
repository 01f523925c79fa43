/*
 * Runs pickImportFile on real files in a temporary folder, with scripted answers in place of the
 * system's file dialog. A test puts paths into the answering dialogs, has them installed for its
 * scope and then calls the picker, which takes one answer per call. Qt Test runs init() before and
 * cleanup() after each test function, so no test sees another's files.
 */
#include "app/catalogue/ui/import_file_picker.h"

#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "app/catalogue/import_error.h"
#include "app/data/ids.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::AnsweringFileDialogs;

}  // namespace

class ImportFilePickerTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // A new id in the name keeps runs at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("tessaro-import-pick-" + newId());
        fs::create_directories(folder_);
    }
    void cleanup() { fs::remove_all(folder_); }

    void offersTheFourKindsAndReadsThePickedFile() {
        const fs::path file = folder_ / "items.csv";
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the picker reads them. Binary mode keeps "\n" as one byte on every platform.
        std::ofstream(file, std::ios::binary) << "Name,Price\nPen,1.50\n";
        AnsweringFileDialogs dialogs;
        dialogs.answers.push_back(file);
        ScopedFileDialogs scoped(dialogs);
        QWidget parent;
        const auto picked = pickImportFile(&parent);
        QVERIFY(picked.has_value());
        QCOMPARE(QString::fromStdString(picked->name), QStringLiteral("items.csv"));
        QCOMPARE(QString::fromStdString(picked->bytes), QStringLiteral("Name,Price\nPen,1.50\n"));
        QCOMPARE(dialogs.questions.size(), std::size_t{1});
        QCOMPARE(dialogs.questions.front().filters,
                 QStringList{QStringLiteral("CSV, TSV, TXT, XLSX (*.csv *.tsv *.txt *.xlsx)")});
    }

    void aCancelledDialogGivesNothing() {
        // No answer is queued, which stands for a cancelled dialog.
        AnsweringFileDialogs dialogs;
        ScopedFileDialogs scoped(dialogs);
        QWidget parent;
        QVERIFY(!pickImportFile(&parent).has_value());
    }

    void aFileOverFifteenMegabytesIsRefusedAsAnImportError() {
        const fs::path atLimit = folder_ / "limit.csv";
        const fs::path tooLarge = folder_ / "large.csv";
        std::ofstream(atLimit, std::ios::binary).close();
        std::ofstream(tooLarge, std::ios::binary).close();
        // 15 × 1024 × 1024 = 15728640 bytes, and the limit itself is still accepted; one byte more
        // is refused.
        fs::resize_file(atLimit, 15728640);
        fs::resize_file(tooLarge, 15728641);
        AnsweringFileDialogs dialogs;
        ScopedFileDialogs scoped(dialogs);
        QWidget parent;
        dialogs.answers = {atLimit, tooLarge};
        QCOMPARE(pickImportFile(&parent)->bytes.size(), std::size_t{15728640});
        try {
            pickImportFile(&parent);
            QFAIL("a file over the limit was read");
        } catch (const ImportError& e) {
            QCOMPARE(QString::fromStdString(e.message()), QStringLiteral("The file is larger than 15 MB."));
        }
    }

  private:
    fs::path folder_;
};

TESSARO_UI_TEST(ImportFilePickerTest);

}  // namespace tessaro

#include "import_file_picker_test.moc"
