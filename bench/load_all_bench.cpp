// Times the start-up load of a data folder made by generate_school, and compares it with the floor of this
// design: reading and parsing the same documents' bytes without building records.
// The user waits for the first load of a fresh process, which pays for every page its records take: that load
// is timed in a new process per run (as the program starts: large memory pages where the platform has them,
// and once without), against simdjson's parse and walk of the same bytes, also in a new process per run.
// Loads after the first in one process follow, against the same floors.
// Run: build/bench/load_all_bench <folder> [runs] [load]
// With "load" it runs only the loads, one after the other, for a profiler.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "app/data/backup_files.h"
#include "app/data/file_store.h"
#include "bench/bench_kit.h"
#include "bench/large_school.h"
#include "host/platform.h"

namespace {

using namespace tessaro;
using namespace tessaro::bench;

// The documents a start-up load reads: every collection, and the periods it marked loaded.
std::vector<std::string> documentsReadAtStartUp(const FileStore& store) {
    std::vector<std::string> names(kCollectionDocs.begin(), kCollectionDocs.end());
    for (const auto& day : store.loadedSalesDays()) names.push_back(salesDocName(day));
    for (const auto& month : store.loadedMoveMonths()) names.push_back(movesDocName(month));
    for (const auto& year : store.loadedEntryYears()) names.push_back(entriesDocName(year));
    for (int year : store.loadedAttendanceYears()) names.push_back(attendanceDocName(year));
    return names;
}

std::size_t parseAll(DataFolder& folder, const std::vector<std::string>& names) {
    std::size_t bytes = 0;
    for (const auto& name : names) {
        const auto text = folder.readText(name);
        if (!text) continue;
        bytes += text->size();
        const Json value = parseJson(*text);
        if (value.is_discarded()) std::puts("?");
    }
    return bytes;
}

void reportSizes(DataFolder& folder) {
    struct Kind {
        std::size_t count = 0;
        std::uintmax_t largest = 0;
        std::string largestName;
        std::uintmax_t total = 0;
    };
    std::map<std::string, Kind> kinds;
    for (const auto& name : folder.documentNames()) {
        const auto size = std::filesystem::file_size(folder.fileFor(name));
        const auto dash = name.find('-');
        Kind& kind = kinds[dash == std::string::npos ? name : name.substr(0, dash + 1) + "*"];
        ++kind.count;
        kind.total += size;
        if (size >= kind.largest) {
            kind.largest = size;
            kind.largestName = name;
        }
    }
    std::printf("\n%-18s %5s %12s %8s  %s\n", "document", "count", "largest", "of limit", "largest one");
    for (const auto& [kind, k] : kinds) {
        std::printf("%-18s %5zu %12ju %7.1f%%  %s\n", kind.c_str(), k.count, k.largest,
                    100.0 * static_cast<double>(k.largest) / static_cast<double>(kMaxDocumentBytes),
                    k.largestName.c_str());
    }
}

}  // namespace

// The fresh processes' part: one first load or one walk of the files listed in a file, as the program starts
// (large memory pages where the platform has them) or, with "-plain", without; printed as "wall cpu".
int runFreshPart(char** argv, const std::string& part, const std::filesystem::path& parent,
                 const LocalTime& now) {
    if (!part.ends_with("-plain")) host::platform::useLargeMemoryPages(argv);
    host::platform::useOneMemoryPool();
    Timing t;
    if (part.starts_with("first-walk")) {
        std::vector<std::filesystem::path> files;
        std::istringstream list(fileBytes(argv[4]));
        for (std::string line; std::getline(list, line);) files.push_back(line);
        t = timed([&] { parseAndWalk(files); });
    } else {
        DataSet loaded;
        t = timed([&] {
            FileStore store(DataFolder(parent), [&] { return now; });
            loaded = store.loadAll(now);
        });
    }
    std::printf("%.3f %.3f\n", t.wall, t.cpu);
    return 0;
}

Timing parseTiming(const std::string& text) {
    Timing t;
    std::istringstream in(text);
    in >> t.wall >> t.cpu;
    return t;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [runs]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path parent = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const LocalTime now = bench::largeSchoolNow(parent);
    if (argc > 3 && std::string(argv[3]).starts_with("first-"))
        return runFreshPart(argv, argv[3], parent, now);
    if (argc > 3 && std::string(argv[3]) == "load") {
        for (int i = 0; i < runs; ++i) {
            FileStore store(DataFolder(parent), [&] { return now; });
            rusage before{};
            getrusage(RUSAGE_SELF, &before);
            DataSet loaded;
            const Timing t = timed([&] { loaded = store.loadAll(now); });
            rusage after{};
            getrusage(RUSAGE_SELF, &after);
            std::printf("%zu sales: %.1f ms, %.1f ms processor, %ld page faults\n", loaded.sales.size(),
                        t.wall, t.cpu, after.ru_minflt - before.ru_minflt);
        }
        return 0;
    }
    try {
        DataFolder folder(parent);
        // The memory figures first, each in a fresh process.
        const std::string nameList = inChild("loadAll", [&] {
            FileStore store(DataFolder(parent), [&] { return now; });
            const DataSet data = store.loadAll(now);
            std::printf(
                "loaded: %zu students, %zu items, %zu sales, %zu moves, %zu entries, %zu charges, "
                "%zu attendance days, %zu exams, %zu shifts\n",
                data.students.size(), data.products.size(), data.sales.size(), data.moves.size(),
                data.entries.size(), data.charges.size(), data.attendance.size(), data.exams.size(),
                data.shifts.size());
            std::printf("resident after the load, data set held: %.1f MiB\n",
                        static_cast<double>(statusKiB("VmRSS")) / 1024.0);
            std::string list;
            for (const auto& name : documentsReadAtStartUp(store)) list += name + "\n";
            return list;
        });
        std::vector<std::string> names;
        for (std::size_t at = 0, next; (next = nameList.find('\n', at)) != std::string::npos; at = next + 1) {
            names.push_back(nameList.substr(at, next - at));
        }
        inChild("read + parse only", [&] {
            DataFolder here(parent);
            parseAll(here, names);
            return std::string();
        });

        const std::size_t bytes = parseAll(folder, names);  // warms the page cache as well
        std::vector<std::filesystem::path> files;
        for (const auto& name : names) {
            if (std::filesystem::exists(folder.fileFor(name))) files.push_back(folder.fileFor(name));
        }
        std::vector<double> floorMs, simdMs, loadMs;
        for (int i = 0; i < runs; ++i) {
            floorMs.push_back(millis([&] { parseAll(folder, names); }));
            simdMs.push_back(millis([&] { parseAndWalk(files); }));
            // The data set is freed after the timing: the program keeps it, and freeing it is no part of
            // the load.
            DataSet loaded;
            loadMs.push_back(millis([&] {
                FileStore store(DataFolder(parent), [&] { return now; });
                loaded = store.loadAll(now);
            }));
        }
        // The first load of a fresh process, in turns with the floor's walk in a fresh process.
        const std::filesystem::path listFile = parent / "load-all-bench-files.txt";
        {
            std::string list;
            for (const auto& file : files) list += file.string() + "\n";
            writeFileDurably(listFile, list);
        }
        const std::string runsText = std::to_string(runs);
        std::vector<Timing> freshLoad, freshPlain, freshWalk, freshWalkPlain;
        for (int i = 0; i < runs; ++i) {
            const auto fresh = [&](const char* part) {
                return parseTiming(inFreshProcess({parent.string(), runsText, part, listFile.string()}));
            };
            freshWalk.push_back(fresh("first-walk"));
            freshLoad.push_back(fresh("first-load"));
            freshWalkPlain.push_back(fresh("first-walk-plain"));
            freshPlain.push_back(fresh("first-load-plain"));
        }
        std::filesystem::remove(listFile);
        std::printf("documents read at start-up: %zu, %.1f MiB\n", names.size(),
                    static_cast<double>(bytes) / (1024.0 * 1024.0));
        std::printf("loadAll:           median %8.1f ms  (best %.1f, %d runs)\n", median(loadMs),
                    *std::min_element(loadMs.begin(), loadMs.end()), runs);
        std::printf("read + parse only: median %8.1f ms  (best %.1f)\n", median(floorMs),
                    *std::min_element(floorMs.begin(), floorMs.end()));
        std::printf("ratio loadAll / read + parse: %.2f\n", median(loadMs) / median(floorMs));
        printRatios({timedRatio("first loadAll, fresh process", median(freshLoad), median(freshWalk),
                                "simdjson walk, fresh process"),
                     timedRatio("  both with small pages only", median(freshPlain), median(freshWalkPlain),
                                "simdjson walk, fresh process"),
                     {"loadAll, later in a process", median(loadMs), "ms", median(floorMs),
                      "read + parse into JSON trees"},
                     {"loadAll, later in a process", median(loadMs), "ms", median(simdMs),
                      "simdjson DOM parse + walk"}});
        reportSizes(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
