// Times the start-up load of a data folder made by generate_school, and compares it with the floor of this
// design: reading and parsing the same documents' bytes without building records.
// Run: build/bench/load_all_bench <folder> [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/data/backup_files.h"
#include "app/data/file_store.h"
#include "bench/large_school.h"

namespace {

using namespace tessaro;
using Clock = std::chrono::steady_clock;

// A figure of /proc/self/status in KiB (VmRSS, VmHWM), or -1.
long statusKiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        long kib = 0;
        for (char c : line) {
            if (c >= '0' && c <= '9') kib = kib * 10 + (c - '0');
        }
        return kib;
    }
    return -1;
}

// Runs `work` in a child process, so that its peak memory is its own and not what earlier runs left behind.
// The child reports the peak above its starting size, and may hand text back to the parent.
template <class Work>
std::string inChild(const char* label, Work work) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        int rc = 0;
        try {
            const long before = statusKiB("VmRSS");
            const std::string reply = work();
            std::printf("peak memory of %-20s %7.1f MiB above the %.1f MiB before\n", label,
                        static_cast<double>(statusKiB("VmHWM") - before) / 1024.0,
                        static_cast<double>(before) / 1024.0);
            std::fflush(stdout);
            if (write(fds[1], reply.data(), reply.size()) != static_cast<ssize_t>(reply.size())) rc = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s failed: %s\n", label, e.what());
            rc = 1;
        }
        close(fds[1]);
        _exit(rc);
    }
    close(fds[1]);
    std::string reply;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) reply.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(label) + " failed");
    return reply;
}

template <class Work>
double millis(Work work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [runs]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path parent = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const LocalTime now = bench::kLargeSchoolNow;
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
        std::vector<double> floorMs, loadMs;
        for (int i = 0; i < runs; ++i) {
            floorMs.push_back(millis([&] { parseAll(folder, names); }));
            loadMs.push_back(millis([&] {
                FileStore store(DataFolder(parent), [&] { return now; });
                const DataSet data = store.loadAll(now);
            }));
        }
        std::printf("documents read at start-up: %zu, %.1f MiB\n", names.size(),
                    static_cast<double>(bytes) / (1024.0 * 1024.0));
        std::printf("loadAll:           median %8.1f ms  (best %.1f, %d runs)\n", median(loadMs),
                    *std::min_element(loadMs.begin(), loadMs.end()), runs);
        std::printf("read + parse only: median %8.1f ms  (best %.1f)\n", median(floorMs),
                    *std::min_element(floorMs.begin(), floorMs.end()));
        std::printf("ratio loadAll / read + parse: %.2f\n", median(loadMs) / median(floorMs));
        reportSizes(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
