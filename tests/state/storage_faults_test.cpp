// The app state over a disk whose faults last: a document that stays unwritable, a restore that fails after
// its swap, a backup asked for while changes are owed.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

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

// Fails every write-side step on the paths it is told, as a full disk or a held file would, until it goes.
class FailingPaths {
  public:
    FailingPaths() {
        setFileStepHook([this](FileStep step, const fs::path& path) {
            for (const auto& [failing, onStep] : failing_) {
                if (path == failing && (!onStep || *onStep == step))
                    throw std::system_error(ENOSPC, std::generic_category(), "disk full");
            }
        });
    }
    ~FailingPaths() { setFileStepHook({}); }
    void add(fs::path path, std::optional<FileStep> step = std::nullopt) {
        failing_.emplace_back(std::move(path), step);
    }
    void clear() { failing_.clear(); }

  private:
    std::vector<std::pair<fs::path, std::optional<FileStep>>> failing_;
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
    app.data().students.put(id, ann);
    app.service().touch(DocRef::of(DocRef::Kind::students));
    app.commit(Change::students);

    FailingPaths disk;
    disk.add(folder / "entries-2024.json.json.tmp");
    // A payment owes customers.json and the entries year.
    recordStudentPayment(app.service(), *app.data().students.find(id), 1000, PayMethod::cash, "");
    EXPECT_THROW(app.commit(Changes::all()), WriteOwed);
    // Then a change of customers.json alone, and one of another document, while the entries stay unwritable.
    const std::vector<std::pair<const char*, std::function<void()>>> later = {
        {"a phone edit",
         [&] {
             app.data().students.find(id)->phone = "555";
             app.service().touch(DocRef::of(DocRef::Kind::students));
             app.commit(Change::students);
         }},
        {"a settings change", [&] { updateSettings(app, [](Settings& s) { s.dueDay = 4; }); }},
        {"a change written first",
         [&] {
             app.data().settings.passMark = 41;
             app.service().touch(DocRef::of(DocRef::Kind::settings));
             app.commitWrittenFirst(Change::settings);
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

}  // namespace
}  // namespace tessaro
