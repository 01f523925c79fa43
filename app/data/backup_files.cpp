#include "app/data/backup_files.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "app/data/file_io.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDocEnding = ".json";

// `text` follows `shape`, where 'd' stands for one ASCII digit and every other character for itself.
bool hasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool ok = shape[i] == 'd' ? (text[i] >= '0' && text[i] <= '9') : text[i] == shape[i];
        if (!ok) return false;
    }
    return true;
}

// The middle of "<prefix><middle>.json", or nothing when `name` is not of that form.
std::optional<std::string_view> periodPart(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(kDocEnding)) return std::nullopt;
    if (name.size() < prefix.size() + kDocEnding.size()) return std::nullopt;
    return name.substr(prefix.size(), name.size() - prefix.size() - kDocEnding.size());
}

bool periodMatches(std::string_view name, std::string_view prefix, std::string_view shape) {
    const auto part = periodPart(name, prefix);
    return part && hasShape(*part, shape);
}

}  // namespace

namespace {

int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// The period part of a name of the right shape ("2024", "2024-05" or "2024-05-01") names a real year,
// month and day: a year from 2000 to 2100, a month from 1 to 12, a day that the month has.
bool isRealPeriod(std::string_view part) {
    const int year = digitsAt(part, 0, 4);
    if (year < 2000 || year > 2100) return false;
    if (part.size() == 4) return true;
    const int month = digitsAt(part, 5, 2);
    if (month < 1 || month > 12) return false;
    if (part.size() == 7) return true;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    const int day = digitsAt(part, 8, 2);
    return day >= 1 && day <= last;
}

bool realPeriodMatches(std::string_view name, std::string_view prefix, std::string_view shape) {
    return periodMatches(name, prefix, shape) && isRealPeriod(*periodPart(name, prefix));
}

}  // namespace

bool isBackupDocName(std::string_view name) {
    if (std::find(kCollectionDocs.begin(), kCollectionDocs.end(), name) != kCollectionDocs.end()) return true;
    return realPeriodMatches(name, "attendance-", "dddd") ||
           realPeriodMatches(name, "sales-", "dddd-dd-dd") || realPeriodMatches(name, "moves-", "dddd-dd") ||
           realPeriodMatches(name, "entries-", "dddd");
}

std::optional<std::string> salesDayOfDocName(std::string_view name) {
    const auto part = periodPart(name, "sales-");
    if (!part || !hasShape(*part, "dddd-dd-dd")) return std::nullopt;
    return std::string(*part);
}

std::string salesDocName(std::string_view dayKey) {
    return "sales-" + std::string(dayKey) + ".json";
}
std::string movesDocName(std::string_view monthKey) {
    return "moves-" + std::string(monthKey) + ".json";
}
std::string entriesDocName(std::string_view yearKey) {
    return "entries-" + std::string(yearKey) + ".json";
}
std::string attendanceDocName(int year) {
    return "attendance-" + std::to_string(year) + ".json";
}

namespace {

// The length of a stamp: YYYYMMDD-HHMMSS.
constexpr std::size_t kStampLength = 15;

// The data folder's name with `suffix` and `stamp` after it. Built by appending, since GCC 12 at -O2 takes a
// string made by operator+ from a literal here for a write out of bounds (a false -Warray-bounds).
std::string dataFolderNameWith(std::string_view suffix, std::string_view stamp = {}) {
    std::string name(kDataFolderName);
    name.append(suffix);
    name.append(stamp);
    return name;
}

}  // namespace

DataFolder stagingFolderFor(const DataFolder& live, const LocalTime& now) {
    const fs::path base = live.parent() / dataFolderNameWith("-restore-", fileStamp(now));
    const fs::path free = freePathLike(base);
    return DataFolder(live.parent(), free.filename().string());
}

void carryOverDocuments(DataFolder& live, DataFolder& staged, const std::set<std::string>& restored) {
    for (const std::string& name : live.documentNames()) {
        if (restored.count(name) != 0) continue;
        const fs::path from = live.fileFor(name);
        const fs::path to = staged.fileFor(name);
        // A link costs no room on a disk that may be nearly full, and the old folder keeps its own name for
        // the file: documents are replaced by renames, never written in place.
        std::error_code ec;
        if (fs::symlink_status(from, ec).type() != fs::file_type::regular) continue;
        linkOrCopyFile(from, to);
    }
    syncFolder(staged.path());
}

std::optional<fs::path> swapInFolder(const DataFolder& live, const DataFolder& staged, const LocalTime& now) {
    std::optional<fs::path> aside;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(live.path(), ec))) {
        aside = freePathLike(live.parent() / dataFolderNameWith("-before-restore-", fileStamp(now)));
        moveEntry(live.path(), *aside);
    }
    try {
        moveEntry(staged.path(), live.path());
    } catch (...) {
        if (aside) {
            try {
                moveEntry(*aside, live.path());
            } catch (...) {
                // The old data stays whole under the aside name; the first error is the one to report.
            }
        }
        throw;
    }
    // The new folder is in place: the swap is done and cannot be taken back by a failed flush, which would
    // only leave the rename less sure to survive a power cut.
    try {
        syncFolder(live.parent());
    } catch (...) {
    }
    return aside;
}

void recoverInterruptedRestore(const DataFolder& live) {
    const fs::path& parent = live.parent();
    std::error_code ec;
    if (parent.empty() || !fs::is_directory(parent, ec)) return;
    const std::string stagingPrefix = dataFolderNameWith("-restore-");
    const std::string asidePrefix = dataFolderNameWith("-before-restore-");
    std::vector<fs::path> complete, incomplete, asides;
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(parent)) {
            const std::string name = pathToUtf8(entry.path().filename());
            if (!entry.is_directory()) continue;
            if (name.starts_with(stagingPrefix)) {
                const bool done = fs::exists(entry.path() / kRestoreCompleteMarker);
                (done ? complete : incomplete).push_back(entry.path());
            } else if (name.starts_with(asidePrefix)) {
                asides.push_back(entry.path());
            }
        }
    } catch (const fs::filesystem_error&) {
        return;  // the load that follows meets the same trouble and reports it
    }
    // Stamps sort by time; the last is the newest.
    std::sort(complete.begin(), complete.end());
    std::sort(asides.begin(), asides.end());
    const bool liveThere = fs::exists(fs::symlink_status(live.path(), ec));
    if (!liveThere && !complete.empty()) {
        moveEntry(complete.back(), live.path());
        syncFolder(parent);
        complete.pop_back();
    } else if (!liveThere && !incomplete.empty() && !asides.empty()) {
        moveEntry(asides.back(), live.path());
        syncFolder(parent);
    }
    // The marker in the data folder means nothing more.
    removeLeftover(live.path() / kRestoreCompleteMarker);
    // A staging folder never completed holds no data that is anywhere else in danger.
    for (const fs::path& folder : incomplete) fs::remove_all(folder, ec);
    // A complete one whose swap never began (no data folder was set aside under its stamp) is a restore
    // killed before its swap: the data folder is the one the user had, and the copy only takes room. One
    // whose swap began is left alone: the data folder may be one made after a failed recovery.
    const auto stampOf = [](const fs::path& folder, const std::string& prefix) {
        return pathToUtf8(folder.filename()).substr(prefix.size(), kStampLength);
    };
    for (const fs::path& folder : complete) {
        const std::string stamp = stampOf(folder, stagingPrefix);
        const bool swapBegan = std::any_of(asides.begin(), asides.end(), [&](const fs::path& aside) {
            return stampOf(aside, asidePrefix) == stamp;
        });
        if (!swapBegan) fs::remove_all(folder, ec);
    }
}

}  // namespace tessaro
