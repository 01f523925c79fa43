#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/data/data_folder.h"
#include "app/data/local_time.h"
#include "app/data/user_error.h"

namespace tessaro {

inline constexpr char kBackupFormat[] = "norvane-tessaro-backup";
inline constexpr int kBackupVersion = 1;

// The refusal of a backup while a change is in memory but not on disk, or a commit's renames are not done:
// the backup would lack what the screens show, or hold half of an operation.
inline constexpr std::string_view kBackupWhileUnsaved =
    l10n::noop("Some changes are not saved yet, so no backup was made: {e}. Try again once saving works.");

// The largest backup file the program writes and reads back (a file of exactly this size is accepted): room
// for a school with years of sales, while a restore still holds only the file and one document at a time.
inline constexpr std::uintmax_t kMaxBackupBytes = 1024ull * 1024 * 1024;

// The twelve documents that each hold a whole collection, in the order a backup lists them.
inline constexpr std::array<std::string_view, 12> kCollectionDocs = {
    "settings.json", "products.json", "customers.json", "suppliers.json", "counters.json", "shifts.json",
    "held.json",     "days.json",     "staff.json",     "classes.json",   "charges.json",  "exams.json",
};

// The names a backup may hold: the collection documents, and the period documents of real dates
// (attendance-YYYY, sales-YYYY-MM-DD, moves-YYYY-MM, entries-YYYY, each followed by ".json"; the year from
// 2000 to 2100, the month from 1 to 12, the day one that the month has).
bool isBackupDocName(std::string_view name);
// The day key of a sales document's name ("sales-2024-05-01.json" gives "2024-05-01"), or nothing.
std::optional<std::string> salesDayOfDocName(std::string_view name);

std::string salesDocName(std::string_view dayKey);
std::string movesDocName(std::string_view monthKey);
std::string entriesDocName(std::string_view yearKey);
std::string attendanceDocName(int year);

// A restore never writes into the live data folder. It builds the restored data in a new folder beside it
// (stagingFolderFor), then swaps: the live folder is renamed aside as "tessaro-before-restore-<stamp>" and
// the new one takes its name. Either the old data or the new data is in place at every moment, and the old
// folder survives whole.

// Written into the staging folder, flushed, once every restored document is in it: only a staging folder
// that holds it may take the data folder's place.
inline constexpr char kRestoreCompleteMarker[] = "restore-complete";

// A new, not yet existing folder beside `live` for building the restored data.
DataFolder stagingFolderFor(const DataFolder& live, const LocalTime& now);

// Puts into `staged` every document of `live` whose name is not in `restored`, as it is (a second link to
// the same file where the system allows it, a flushed copy otherwise), so that a restore leaves every
// document the backup lacks. Throws std::system_error when one cannot be carried.
void carryOverDocuments(DataFolder& live, DataFolder& staged, const std::set<std::string>& restored);

// Renames `live`'s folder aside (when it exists) and moves `staged`'s folder into its place. Returns where
// the old folder went, or nothing when there was none. When the second move fails, the old folder is moved
// back before the error is thrown.
std::optional<std::filesystem::path> swapInFolder(const DataFolder& live, const DataFolder& staged,
                                                  const LocalTime& now);

// At start-up, before anything touches the data folder: a restore interrupted between the two renames of
// its swap (no data folder, a complete staging folder) is finished; without a complete staging folder the
// data folder that was set aside is put back. Staging folders left by restores interrupted while they were
// built, or complete but killed before their swap began, are removed. Throws std::system_error when a
// needed move fails.
void recoverInterruptedRestore(const DataFolder& live);

}  // namespace tessaro
