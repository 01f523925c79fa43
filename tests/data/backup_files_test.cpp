/*
 * Checks which document names a backup may hold and how a restored folder takes the place of the
 * live one. The name tests work on strings alone. The swap tests use a temporary folder and a
 * fixed time, so the stamps in the folder names are known. They follow a staging folder from its
 * naming beside the live folder to the swap, where the old folder goes aside or, if the move in
 * fails, comes back.
 */
#include "app/data/backup_files.h"

#include <gtest/gtest.h>

#include <system_error>

#include "tests/data/temp_folder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;

TEST(BackupNames, AllowsCollectionsAndPeriodsOfRealDates) {
    struct Case {
        const char* name;
        bool allowed;
    };
    // Sales go by day, moves by month, entries and attendance by year, so a period of another
    // length is refused, as in moves-2024-05-01.json. Case counts, and the whole name must match.
    // Of the leap days, 2000-02-29 exists because 2000 divides by 400; 2100 divides by 100 but not
    // by 400, so 2100-02-29 does not.
    const Case cases[] = {
        {"settings.json", true},
        {"exams.json", true},
        {"days.json", true},
        {"attendance-2024.json", true},
        {"sales-2024-05-01.json", true},
        {"moves-2024-05.json", true},
        {"entries-2024.json", true},
        {"notes.json", false},
        {"sales-2024-1-05.json", false},
        {"Settings.json", false},
        {"attendance-24.json", false},
        {"settings.json.json", false},
        {"settings", false},
        {"moves-2024-05-01.json", false},
        {"entries-2024.json.tmp", false},
        {"sales-2024-05-0a.json", false},
        {"", false},
        // Periods must be real dates of the years 2000 to 2100.
        {"sales-9999-99-99.json", false},
        {"sales-2024-13-01.json", false},
        {"sales-2024-00-10.json", false},
        {"sales-2024-04-31.json", false},
        {"sales-2024-04-30.json", true},
        {"sales-2024-02-29.json", true},
        {"sales-2023-02-29.json", false},
        {"sales-2100-02-29.json", false},
        {"sales-2000-02-29.json", true},
        {"sales-2024-05-00.json", false},
        {"moves-2024-00.json", false},
        {"moves-2024-12.json", true},
        {"moves-2024-13.json", false},
        {"entries-1999.json", false},
        {"entries-2100.json", true},
        {"attendance-2101.json", false},
        {"attendance-0000.json", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isBackupDocName(c.name), c.allowed) << c.name;
}

TEST(BackupNames, PeriodDocumentNames) {
    EXPECT_EQ(salesDocName("2024-05-01"), "sales-2024-05-01.json");
    EXPECT_EQ(movesDocName("2024-05"), "moves-2024-05.json");
    EXPECT_EQ(entriesDocName("2024"), "entries-2024.json");
    EXPECT_EQ(attendanceDocName(2023), "attendance-2023.json");
    // The way back from name to day gives nothing for a malformed date or for a document of
    // another kind.
    EXPECT_EQ(salesDayOfDocName("sales-2024-05-01.json"), "2024-05-01");
    EXPECT_EQ(salesDayOfDocName("sales-2024-5-01.json"), std::nullopt);
    EXPECT_EQ(salesDayOfDocName("moves-2024-05.json"), std::nullopt);
}

class FolderSwapTest : public ::testing::Test {
  protected:
    TempFolder temp;
    // Naming a data folder creates nothing on disk; the tests below rely on that for the case
    // without a live folder. It is built from temp, which therefore has to be declared first.
    DataFolder live{temp.path()};
    const LocalTime now{2024, 5, 1, 10, 0, 0};
};

TEST_F(FolderSwapTest, StagingFolderIsNewAndBesideTheDataFolder) {
    const DataFolder first = stagingFolderFor(live, now);
    EXPECT_EQ(first.path(), temp.path() / "tessaro-restore-20240501-100000");
    // stagingFolderFor only picks a free name, so the folder is made here by hand to have the
    // second call find it taken and add -2.
    fs::create_directory(first.path());
    EXPECT_EQ(stagingFolderFor(live, now).path(), temp.path() / "tessaro-restore-20240501-100000-2");
}

TEST_F(FolderSwapTest, OldFolderGoesAsideWholeAndNewOneTakesItsPlace) {
    live.writeText("moves-2023-01.json", "[old]");
    DataFolder staged = stagingFolderFor(live, now);
    staged.writeText("products.json", "[new]");

    const auto aside = swapInFolder(live, staged, now);
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, temp.path() / "tessaro-before-restore-20240501-100000");
    // On disk a document's name gets a further .json, so a direct read needs the doubled ending.
    EXPECT_EQ(readBytes(*aside / "moves-2023-01.json.json"), "[old]");
    EXPECT_EQ(live.readText("products.json"), "[new]");
    // The swap replaces the folder as a whole and merges nothing; a document that should survive
    // must already be in the staged folder.
    EXPECT_EQ(live.readText("moves-2023-01.json"), std::nullopt);
    EXPECT_FALSE(fs::exists(staged.path()));

    // A second restore in the same second keeps the first set-aside folder.
    DataFolder again = stagingFolderFor(live, now);
    again.writeText("products.json", "[newer]");
    EXPECT_EQ(swapInFolder(live, again, now), temp.path() / "tessaro-before-restore-20240501-100000-2");
    EXPECT_EQ(readBytes(*aside / "moves-2023-01.json.json"), "[old]");
}

TEST_F(FolderSwapTest, WithoutADataFolderTheNewOneIsMovedIn) {
    DataFolder staged = stagingFolderFor(live, now);
    staged.writeText("settings.json", "{}");
    // Nothing was there to set aside, so no path comes back.
    EXPECT_EQ(swapInFolder(live, staged, now), std::nullopt);
    EXPECT_EQ(live.readText("settings.json"), "{}");
}

TEST_F(FolderSwapTest, FailedMoveInPutsTheOldFolderBack) {
    live.writeText("settings.json", "{\"old\":true}");
    const DataFolder missing = stagingFolderFor(live, now);  // never created
    // With no staged folder to move, the move in fails once the live folder has gone aside. The
    // old folder must then return to its place, leaving no set-aside folder behind.
    EXPECT_THROW(swapInFolder(live, missing, now), std::system_error);
    EXPECT_EQ(live.readText("settings.json"), "{\"old\":true}");
    EXPECT_FALSE(fs::exists(temp.path() / "tessaro-before-restore-20240501-100000"));
}

}  // namespace
}  // namespace tessaro
