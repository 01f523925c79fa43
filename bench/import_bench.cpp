// Times the reading of item lists and their import, and compares the readers with the floor of their input:
// for a workbook, inflating its parts and scanning every byte of the XML; for delimited text, scanning every
// byte for line ends. Peak memory is measured in a child process per reader, against the size of the table
// it builds. The reference readers of another language are timed by bench/python_read_bench.py on the same
// files (bench/make_item_lists.py writes them).
// Run: build/bench/import_bench <items.xlsx> <items.csv> [runs] [catalogue items]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "app/catalogue/import_file.h"
#include "app/catalogue/import_mapping.h"
#include "app/catalogue/xlsx/zip_archive.h"
#include "app/data/data_service.h"
#include "app/data/file_store.h"

namespace {

using namespace tessaro;
using SteadyClock = std::chrono::steady_clock;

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

// Runs `work` in a child process so that its peak memory is its own; `work` returns a line to print after
// the peak.
template <class Work>
void inChild(const char* label, Work work) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int rc = 0;
        try {
            const long before = statusKiB("VmRSS");
            const std::string note = work();
            const double peak = static_cast<double>(statusKiB("VmHWM") - before) / 1024.0;
            std::printf("peak memory of %-24s %7.1f MiB above the %.1f MiB before%s\n", label, peak,
                        static_cast<double>(before) / 1024.0, note.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s failed: %s\n", label, e.what());
            rc = 1;
        }
        std::fflush(stdout);
        _exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(label) + " failed");
}

double cpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall time, and the processor time of this process: on a machine shared with other work the wall time
// swings with the load, the processor time much less, so ratios are taken of both.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

template <class Work>
Timing timed(Work work) {
    const auto start = SteadyClock::now();
    const double cpuStart = cpuMillis();
    work();
    return {std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count(),
            cpuMillis() - cpuStart};
}

Timing median(std::vector<Timing> times) {
    const auto middle = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Timing& t : times) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    return {middle(wall), middle(cpu)};
}

template <class Work>
Timing medianTiming(int runs, Work work) {
    std::vector<Timing> times;
    for (int i = 0; i < runs; ++i) times.push_back(timed(work));
    return median(times);
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The heap the table holds: its rows with their cells and texts, the header and the keys.
double tableMiB(const ImportTable& table) {
    std::size_t bytes = table.rows.capacity() * sizeof(ImportRow);
    for (const ImportRow& row : table.rows) bytes += row.values.heapBytes();
    for (const auto& text : table.header) bytes += text.capacity();
    for (const auto& text : table.keys) bytes += text.capacity();
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

std::string tableNote(const ImportTable& table) {
    char note[128];
    std::snprintf(note, sizeof note, "; table %zu rows, %.1f MiB", table.rows.size(), tableMiB(table));
    return note;
}

// The floor of a workbook: inflate every part and look at every byte of it once.
std::size_t inflateAndScan(std::string_view bytes) {
    XlsxArchive archive;
    archive.readDirectory(bytes);
    std::size_t tags = 0;
    for (const std::string& name : archive.partNames()) {
        archive.streamPart(name, XlsxArchive::kMaxSheetEntrySize, [&](std::string_view piece) {
            for (const char *at = piece.data(), *end = at + piece.size();
                 (at = static_cast<const char*>(std::memchr(at, '<', static_cast<std::size_t>(end - at))));
                 ++at)
                ++tags;
        });
    }
    return tags;
}

std::size_t scanLines(std::string_view bytes) {
    std::size_t lines = 0;
    for (const char *at = bytes.data(), *end = at + bytes.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))); ++at)
        ++lines;
    return lines;
}

// Keeps a result alive so that the work that made it is not optimised away.
volatile std::size_t sink = 0;

// A catalogue of `count` items whose SKUs and barcodes are those of the list's first rows (as
// make_item_lists.py writes them), each with a cost so that matching has something to keep.
DataSet catalogue(std::size_t count) {
    DataSet data;
    for (std::size_t i = 0; i < count; ++i) {
        char sku[32];
        std::snprintf(sku, sizeof sku, "SKU-%06zu", i);
        Product p("Stored item " + std::to_string(i), 100);
        p.sku = sku;
        p.barcode = std::to_string(5012345000000ULL + i);
        p.cost = 40;
        p.stock = 3;
        const std::string id = p.id;
        data.products.put(id, std::move(p));
    }
    return data;
}

// From the file's bytes to the stored products.json: the time of that, and what it did.
struct ImportRun {
    Timing time;
    std::string note;
};

ImportRun importAndStore(std::string_view bytes, const char* name, std::size_t items,
                         const std::filesystem::path& parent) {
    DataSet data = catalogue(items);
    FileStore store(DataFolder(parent), systemClock());
    DataService service(data);
    ImportResult result;
    ImportRun run;
    run.time = timed([&] {
        const ImportTable table = parseImportFile(bytes, name);
        result = importProducts(service, table, data.settings.currency);
        try {
            store.save(data, DocRef::of(DocRef::Kind::products));
        } catch (const DocumentTooLarge&) {
            std::printf("products.json of %zu items (%zu added, %zu updated) is over the document limit\n",
                        data.products.size(), result.added, result.updated);
            throw;
        }
    });
    char note[160];
    std::snprintf(note, sizeof note, "; %zu added, %zu updated, %zu items, products.json %.1f MiB",
                  result.added, result.updated, data.products.size(),
                  static_cast<double>(std::filesystem::file_size(store.folder().fileFor("products.json"))) /
                      (1024.0 * 1024.0));
    run.note = note;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <items.xlsx> <items.csv> [runs] [catalogue items]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const std::size_t items = argc > 4 ? static_cast<std::size_t>(std::atol(argv[4])) : 10000;
    try {
        const std::string xlsx = readAll(argv[1]);
        const std::string csv = readAll(argv[2]);
        std::printf("workbook %.1f MiB, delimited text %.1f MiB\n",
                    static_cast<double>(xlsx.size()) / 1048576.0,
                    static_cast<double>(csv.size()) / 1048576.0);

        inChild("reading the workbook", [&] { return tableNote(parseImportFile(xlsx, "items.xlsx")); });
        inChild("reading the delimited text", [&] { return tableNote(parseImportFile(csv, "items.csv")); });

        const Timing xlsxMs = medianTiming(runs, [&] { parseImportFile(xlsx, "items.xlsx"); });
        const Timing xlsxFloor = medianTiming(runs, [&] { sink = inflateAndScan(xlsx); });
        const Timing csvMs = medianTiming(runs, [&] { parseImportFile(csv, "items.csv"); });
        const Timing csvFloor = medianTiming(runs, [&] { sink = scanLines(csv); });
        std::printf(
            "workbook:       median %8.1f ms (cpu %8.1f); inflate + scan %7.1f ms (cpu %7.1f); ratio %.2f\n",
            xlsxMs.wall, xlsxMs.cpu, xlsxFloor.wall, xlsxFloor.cpu, xlsxMs.wall / xlsxFloor.wall);
        std::printf("delimited text: median %8.1f ms (cpu %8.1f); scan %7.1f ms (cpu %7.1f); ratio %.2f\n",
                    csvMs.wall, csvMs.cpu, csvFloor.wall, csvFloor.cpu, csvMs.wall / csvFloor.wall);

        const auto parent =
            std::filesystem::temp_directory_path() / ("import-bench-" + std::to_string(getpid()));
        for (const auto& [bytes, name] : {std::pair<const std::string&, const char*>{xlsx, "items.xlsx"},
                                          std::pair<const std::string&, const char*>{csv, "items.csv"}}) {
            const std::string label = std::string("import of ") + name;
            inChild(label.c_str(), [&] { return importAndStore(bytes, name, items, parent).note; });
            std::vector<Timing> times;
            for (int i = 0; i < runs; ++i) times.push_back(importAndStore(bytes, name, items, parent).time);
            const Timing ms = median(times);
            std::printf(
                "%-24s median %8.1f ms (cpu %8.1f) from bytes to the stored products.json (%zu items "
                "before)\n",
                label.c_str(), ms.wall, ms.cpu, items);
        }
        std::filesystem::remove_all(parent);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
