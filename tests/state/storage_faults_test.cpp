// The app state over a disk whose faults last: a document that stays unwritable, a restore that fails after
// its swap, a backup asked for while changes are owed.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/data/backup_files.h"
#include "app/data/file_io.h"
#include "app/data/ids.h"
#include "app/state/app_state.h"
#include "app/state/settings_operations.h"
#include "app/state/store_access.h"
#include "app/students/student_operations.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

LocalTime fixedNow() {
    return LocalTime{2024, 5, 1, 10, 0, 0, 0};
}

// Fails the write-side steps it is told, as a full disk or a held file would, until it goes.
class FailingSteps {
  public:
    using Rule = std::function<bool(FileStep step, const fs::path& path)>;
    FailingSteps() {
        setFileStepHook([this](FileStep step, const fs::path& path) {
            for (const Rule& rule : rules_) {
                if (rule(step, path)) throw std::system_error(ENOSPC, std::generic_category(), "disk full");
            }
        });
    }
    ~FailingSteps() { setFileStepHook({}); }
    void add(Rule rule) { rules_.push_back(std::move(rule)); }
    // Every step on `path`.
    void add(fs::path path) {
        add([path = std::move(path)](FileStep, const fs::path& at) { return at == path; });
    }
    void clear() { rules_.clear(); }

  private:
    std::vector<Rule> rules_;
};

class StorageFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = fs::temp_directory_path() / ("tessaro-faults-" + newId());
        folder = parent / "tessaro";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(parent, ignored);
        l10n::loadLanguage("en", nullptr);
    }
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What a fresh start reads from the folder.
    DataSet onDisk() {
        FileStore store(DataFolder(parent), fixedNow);
        return store.loadAll(fixedNow());
    }
    // Each student's balance less what the entries on disk say was paid, for students the disk knows.
    static std::vector<std::string> balancesWithoutTheirEntries(const DataSet& data, std::int64_t charged) {
        std::vector<std::string> wrong;
        for (const auto& [id, student] : data.students) {
            std::int64_t paid = 0;
            for (const AccountEntry& entry : data.entries) {
                if (entry.partyId == id) paid += entry.amount;
            }
            if (student.balance != charged - paid) wrong.push_back(id);
        }
        return wrong;
    }

    fs::path parent;
    fs::path folder;
};

TEST_F(StorageFaultsTest, AnOwedChangeIsNeverOvertakenByALaterCommit) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    Student ann("Ann");
    ann.balance = 3000;
    const std::string id = ann.id;
    mutableData(app).students.put(id, ann);
    serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
    app.commit();

    FailingSteps disk;
    disk.add(folder / "entries-2024.json.json.tmp");
    // A payment owes customers.json and the entries year.
    recordStudentPayment(serviceOf(app), *mutableData(app).students.find(id), 1000, PayMethod::cash, "");
    EXPECT_THROW(app.commit(), WriteOwed);
    // Then a change of customers.json alone, and one of another document, while the entries stay unwritable.
    const std::vector<std::pair<const char*, std::function<void()>>> later = {
        {"a phone edit",
         [&] {
             mutableData(app).students.find(id)->phone = "555";
             serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
             app.commit();
         }},
        {"a settings change", [&] { updateSettings(app, [](Settings& s) { s.dueDay = 4; }); }},
        {"a change written first",
         [&] {
             mutableData(app).settings.passMark = 41;
             serviceOf(app).touch(DocRef::of(DocRef::Kind::settings));
             app.commitWrittenFirst();
         }},
    };
    for (const auto& [what, change] : later) {
        EXPECT_ANY_THROW(change()) << what;
        const DataSet stored = onDisk();
        EXPECT_EQ(stored.students.find(id)->balance, 3000) << what << ": the paid balance went to disk alone";
        EXPECT_TRUE(balancesWithoutTheirEntries(stored, 3000).empty()) << what;
        EXPECT_EQ(stored.settings.dueDay, Settings().dueDay) << what;
        EXPECT_TRUE(app.hasOwedWrites()) << what;
    }
    std::vector<std::string> owed;
    for (const DocRef& doc : app.owedWrites()) owed.push_back(doc.docName());
    EXPECT_EQ(owed, (std::vector<std::string>{"customers.json", "entries-2024.json", "settings.json"}));

    // Once the disk takes the entries again, everything reaches it together.
    disk.clear();
    EXPECT_TRUE(app.retryOwedWrites());
    const DataSet after = onDisk();
    EXPECT_EQ(after.students.find(id)->balance, 2000);
    EXPECT_EQ(after.students.find(id)->phone, "555");
    EXPECT_TRUE(balancesWithoutTheirEntries(after, 3000).empty());
    EXPECT_EQ(after.settings.dueDay, 4);
}

// A backup asked for while a change is owed would lack what the screens show: it is refused with the reason,
// and made once the change is on disk.
TEST_F(StorageFaultsTest, ABackupIsRefusedWhileAChangeIsOwed) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    FailingSteps disk;
    disk.add(folder / "customers.json.json.tmp");
    Student ann("Ann");
    mutableData(app).students.put(ann.id, ann);
    serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
    EXPECT_THROW(app.commit(), WriteOwed);
    try {
        exportBackup(app);
        FAIL() << "a backup was made without the owed change";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), kBackupWhileUnsaved);
        EXPECT_EQ(e.args(), (PlaceholderArgs{{"e", app.owedWriteCause()}}));
        EXPECT_FALSE(app.owedWriteCause().empty());
    }
    disk.clear();
    EXPECT_NE(exportBackup(app).find("\"Ann\""), std::string::npos);
}

std::string backupOf(const std::string& docs) {
    return R"({"format":"norvane-tessaro-backup","version":1,"exportedAt":"2024-05-01T09:00:00.000","docs":{)" +
           docs + "}}";
}

// Once the restored folder has taken the data folder's place, the restore is done: the old data never stays
// in memory over the new folder, where the next save would mix the two schools.
TEST_F(StorageFaultsTest, ARestoreWhoseFolderIsInPlaceIsDoneWhateverFailsAfterwards) {
    const auto swapped = [this] {
        for (const auto& entry : fs::directory_iterator(parent)) {
            if (entry.path().filename().string().starts_with("tessaro-before-restore-")) return true;
        }
        return false;
    };
    struct Case {
        const char* what;
        FailingSteps::Rule failing;
        bool readBack;  // the restored data reaches memory
    };
    const Case cases[] = {
        {"the flush of the folder around the data folder",
         [this](FileStep step, const fs::path& path) {
             return step == FileStep::syncFolder && path == parent;
         },
         true},
        {"the listing of the restored folder",
         [&, this](FileStep step, const fs::path& path) {
             return step == FileStep::list && path == folder && swapped();
         },
         false},
    };
    // Without days.json the load lists the folder for its sales days.
    const std::string backup = backupOf(R"("settings.json":{"storeName":"New Hill","setupDone":true},)"
                                        R"("customers.json":[{"id":"s-new","name":"New"}])");
    for (const Case& c : cases) {
        fs::remove_all(parent);
        AppState app(parent, fixedNow);
        app.loadAppData({}, nullptr);
        Student old("Old");
        mutableData(app).students.put(old.id, old);
        serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
        app.commit();

        FailingSteps disk;
        disk.add(c.failing);
        if (c.readBack) {
            EXPECT_NO_THROW(app.restoreBackup(backup)) << c.what;
            EXPECT_NE(app.data().students.find("s-new"), nullptr) << c.what;
            EXPECT_FALSE(app.loadError()) << c.what;
        } else {
            EXPECT_ANY_THROW(app.restoreBackup(backup)) << c.what;
            EXPECT_TRUE(app.loadError()) << c.what;
        }
        EXPECT_EQ(app.data().students.find(old.id), nullptr)
            << c.what << ": the old school is still in memory";
        disk.clear();

        // The next save never overwrites the restored students unseen.
        Student more("More");
        mutableData(app).students.put(more.id, more);
        serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
        app.commit();
        std::string restored;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name == "customers.json.json" || name.starts_with("customers.json.json.unreadable-")) {
                const std::string text = readFile(entry.path());
                EXPECT_EQ(text.find("\"Old\""), std::string::npos) << c.what << ": " << name;
                if (text.find("\"New\"") != std::string::npos) restored = name;
            }
        }
        EXPECT_FALSE(restored.empty()) << c.what << ": the restored students are gone";
    }
}

}  // namespace
}  // namespace tessaro
