// Backup and restore of a large school, each against its floor:
//   - a backup (every document handed on a piece at a time and written durably, as the settings screen saves
//     it) against reading the same documents' bytes and one durable write of the backup's bytes;
//   - its peak memory against the backup's size;
//   - a restore of that backup (each document checked, written durably into a new folder, the folders
//     swapped, the data loaded) against reading the backup's bytes and writing every document it holds with
//     the durable steps of a single write, one after the other.
// Run: build/bench/backup_bench <folder made by generate_school> [runs]
// The folder is copied to a scratch folder beside it; the original stays as generated.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/backup_files.h"
#include "app/data/file_io.h"
#include "app/data/file_store.h"
#include "app/data/json_check.h"
#include "app/data/json_members.h"
#include "bench/bench_kit.h"
#include "bench/large_school.h"
#include "bench/large_school_run.h"

namespace {

using namespace tessaro;
using namespace tessaro::bench;
namespace fs = std::filesystem;

void removeSetAsideFolders(const fs::path& parent) {
    for (const fs::directory_entry& entry : fs::directory_iterator(parent)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::string(kDataFolderName) + "-")) fs::remove_all(entry.path());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const LargeSchoolRun start = startLargeSchoolRun(argc, argv, 5);
    const fs::path& parent = start.parent;
    const int runs = start.runs;
    const Clock& clock = start.clock;
    const fs::path scratch = parent / "backup-bench-scratch";
    const fs::path backupFile = scratch / "backup.json";
    // A fresh process's part: the peak memory of one backup or one restore, above what the process held
    // before, in KiB. A child forked from this process would reuse the memory this one freed.
    if (argc > 2 && (std::string(argv[2]) == "peak-backup" || std::string(argv[2]) == "peak-restore")) {
        const long before = statusKiB("VmRSS");
        if (std::string(argv[2]) == "peak-backup") {
            FileStore store(DataFolder(scratch), clock);
            writeFileDurably(backupFile, [&](const ByteSink& sink) { store.exportBackup(sink); });
        } else {
            const std::string text = fileBytes(backupFile);
            FileStore store(DataFolder(scratch), clock);
            const DataSet restored = store.restoreBackup(text);
        }
        std::printf("%ld", statusKiB("VmHWM") - before);
        return 0;
    }
    std::vector<Ratio> rows;
    try {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::copy(parent / kDataFolderName, scratch / kDataFolderName, fs::copy_options::recursive);

        DataFolder folder(scratch);
        std::vector<std::string> names = folder.documentNames();
        std::erase_if(names, [](const std::string& name) { return !isBackupDocName(name); });
        std::vector<fs::path> files;
        for (const std::string& name : names) files.push_back(folder.fileFor(name));

        // Documents a backup must write anew from their trees, for they are not in the program's written
        // form.
        std::size_t notWritten = 0;
        for (const std::string& name : names) {
            const auto text = folder.readText(name);
            if (text && !isWrittenJson(*text)) {
                ++notWritten;
                std::printf("not in the written form: %s\n", name.c_str());
            }
        }
        std::printf("documents not in the written form: %zu of %zu\n", notWritten, names.size());

        // ---- The backup, and its floor: the same documents read, the backup's bytes written once durably.
        std::string backup;
        std::vector<Timing> backupMs, backupFloorMs;
        {
            FileStore store(DataFolder(scratch), clock);
            backup = store.exportBackup();
        }
        // In turns, each first every other run: a durable write of 123 MiB just after another swings with
        // what the disk still does for the first.
        for (int run = 0; run < 2 * runs; ++run) {
            const auto ours = [&] {
                backupMs.push_back(timed([&] {
                    FileStore store(DataFolder(scratch), clock);
                    writeFileDurably(backupFile, [&](const ByteSink& sink) { store.exportBackup(sink); });
                }));
            };
            const auto floor = [&] {
                backupFloorMs.push_back(timed([&] {
                    readFiles(files);
                    writeFileDurably(backupFile, backup);
                }));
            };
            if (run % 2 == 0) {
                ours();
                floor();
            } else {
                floor();
                ours();
            }
        }
        // The parts: the backup's text alone (its pieces handed on, as to the file) against reading the files
        // alone, in processor time.
        const Timing textAlone = medianTiming(runs, [&] {
            FileStore store(DataFolder(scratch), clock);
            std::size_t bytes = 0;
            store.exportBackup([&](std::string_view piece) { bytes += piece.size(); });
            if (bytes == 0) std::puts("?");
        });
        const Timing readAlone = medianTiming(runs, [&] { readFiles(files); });
        const double backupMiB = static_cast<double>(backup.size()) / (1024.0 * 1024.0);
        std::printf("backup: %zu documents, %.1f MiB\n", names.size(), backupMiB);
        rows.push_back(timedRatio("backup + durable write", median(backupMs), median(backupFloorMs),
                                  "same files read + 1 durable write"));

        rows.push_back(timedRatio("  the backup's text alone", textAlone, readAlone, "same files read"));
        // Peak memory in a fresh process, above what it held before.
        const std::string peakKiB = inFreshProcess({parent.string(), "peak-backup"});
        long kib = 0;
        std::from_chars(peakKiB.data(), peakKiB.data() + peakKiB.size(), kib);
        rows.push_back(
            {"backup peak memory", static_cast<double>(kib) / 1024.0, "MiB", backupMiB, "the backup's size"});

        // ---- The restore, and its floor: the backup's bytes read, every document in it written durably.
        const std::optional<RawMembers> top = rawObjectMembers(backup);
        Texts docs;
        for (const auto& [key, value] : *top) {
            if (key != "docs") continue;
            const std::optional<RawMembers> held = rawObjectMembers(value);
            for (const auto& [name, text] : *held) docs.emplace_back(name, std::string(text));
        }
        DataFolder floorFolder(scratch, "restore-floor");
        std::vector<Timing> restoreMs, restoreFloorMs;
        for (int run = 0; run < runs; ++run) {
            restoreMs.push_back(timed([&] {
                const std::string text = fileBytes(backupFile);
                FileStore store(DataFolder(scratch), clock);
                const DataSet restored = store.restoreBackup(text);
            }));
            removeSetAsideFolders(scratch);
            restoreFloorMs.push_back(timed([&] {
                const std::string text = fileBytes(backupFile);
                writeOneByOne(floorFolder, docs);
            }));
        }
        rows.push_back(timedRatio("restore (with its load)", median(restoreMs), median(restoreFloorMs),
                                  "backup read + each doc durably"));
        const std::string restorePeakKiB = inFreshProcess({parent.string(), "peak-restore"});
        removeSetAsideFolders(scratch);
        std::from_chars(restorePeakKiB.data(), restorePeakKiB.data() + restorePeakKiB.size(), kib);
        rows.push_back({"restore peak memory (with the data)", static_cast<double>(kib) / 1024.0, "MiB",
                        backupMiB, "the backup's size"});
        fs::remove_all(scratch);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    printRatios(rows);
    return 0;
}
