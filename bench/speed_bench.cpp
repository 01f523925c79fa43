// The speed table of a large school, each figure against its floor:
//   - the start-up load against reading the same bytes (cat) and against simdjson's parse and walk of them;
//   - the memory the loaded data set holds against the bytes loaded;
//   - one fee collection, one stock count and one monthly fee run, durable writes included, against writing
//     the same bytes with the same durable protocol (temp file, fsync, rename, fsync of the folder).
// Run: build/bench/speed_bench <folder made by generate_school> [runs]
// The folder is copied to a scratch folder beside it for the writes; the original stays as generated.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>
#include <simdjson.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/catalogue/item_operations.h"
#include "app/data/backup_files.h"
#include "app/data/data_service.h"
#include "app/data/doc_parse.h"
#include "app/data/doc_readers.h"
#include "app/data/doc_write.h"
#include "app/data/file_store.h"
#include "app/students/student_operations.h"
#include "bench/large_school.h"

namespace {

using namespace tessaro;
namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// Runs `work` in a child process, so that its memory figures are its own; the child hands text back.
std::string inChild(const std::function<std::string()>& work) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        int rc = 0;
        try {
            const std::string reply = work();
            if (write(fds[1], reply.data(), reply.size()) != static_cast<ssize_t>(reply.size())) rc = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child failed: %s\n", e.what());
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("a child run failed");
    return reply;
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double millis(const std::function<void()>& work) {
    const auto start = SteadyClock::now();
    work();
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median of `runs` timings of `work`.
double medianMillis(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) ms.push_back(millis(work));
    return median(ms);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0, next; (next = text.find('\n', at)) != std::string::npos; at = next + 1)
        out.push_back(text.substr(at, next - at));
    return out;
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

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    if (!in) return bytes;
    in.seekg(0, std::ios::end);
    bytes.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Every element of the document once, as a reader of all its values would visit them.
std::size_t walk(simdjson::dom::element e) {
    switch (e.type()) {
        case simdjson::dom::element_type::ARRAY: {
            std::size_t n = 1;
            for (simdjson::dom::element child : e.get_array()) n += walk(child);
            return n;
        }
        case simdjson::dom::element_type::OBJECT: {
            std::size_t n = 1;
            for (simdjson::dom::key_value_pair field : e.get_object())
                n += field.key.size() + walk(field.value);
            return n;
        }
        case simdjson::dom::element_type::STRING:
            return std::string_view(e.get_string()).size();
        default:
            return 1;
    }
}

// The fast reader gives the tree's records for the document, and writing them gives the document's bytes.
template <class Record>
bool readsAndWritesAsTheTree(DocParser& parser, const std::string& text) {
    const auto fast = parser.readList<Record>(text);
    const std::list<Record> tree = readList<Record>(parseJson(text));
    if (!fast || *fast != tree) return false;
    return listDocText(
               tree, [](const Record& r) -> const Record& { return r; },
               [](const Record&) { return true; }) == text;
}

// Nothing when the document holds no list of records.
std::optional<bool> checkDocument(DocParser& parser, const std::string& name, const std::string& text) {
    if (name == "products.json") return readsAndWritesAsTheTree<Product>(parser, text);
    if (name == "customers.json") return readsAndWritesAsTheTree<Student>(parser, text);
    if (name == "suppliers.json") return readsAndWritesAsTheTree<Supplier>(parser, text);
    if (name == "shifts.json") return readsAndWritesAsTheTree<Shift>(parser, text);
    if (name == "staff.json") return readsAndWritesAsTheTree<StaffMember>(parser, text);
    if (name == "classes.json") return readsAndWritesAsTheTree<ClassGroup>(parser, text);
    if (name == "charges.json") return readsAndWritesAsTheTree<FeeCharge>(parser, text);
    if (name == "exams.json") return readsAndWritesAsTheTree<Exam>(parser, text);
    if (name.starts_with("sales-")) return readsAndWritesAsTheTree<Sale>(parser, text);
    if (name.starts_with("moves-")) return readsAndWritesAsTheTree<StockMove>(parser, text);
    if (name.starts_with("entries-")) return readsAndWritesAsTheTree<AccountEntry>(parser, text);
    if (name.starts_with("attendance-")) return readsAndWritesAsTheTree<AttendanceDay>(parser, text);
    return std::nullopt;
}

struct Row {
    std::string what;
    double value;
    std::string unit;
    double floor;
    std::string floorName;
};

void printRow(const Row& r) {
    std::printf("%-34s %10.1f %-4s %-30s %10.1f %-4s %7.2f\n", r.what.c_str(), r.value, r.unit.c_str(),
                r.floorName.c_str(), r.floor, r.unit.c_str(), r.value / r.floor);
}

// One data-changing operation with the documents it writes, timed against writing the same bytes.
struct Operation {
    std::string name;
    // Changes the data and writes its documents; returns the names of the documents written.
    std::function<std::vector<std::string>(int run)> run;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [runs]\n", argv[0]);
        return 2;
    }
    const fs::path parent = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const LocalTime now = bench::kLargeSchoolNow;
    const Clock clock = [now] { return now; };
    std::vector<Row> rows;
    try {
        // ---- The start-up load
        const std::vector<std::string> names = splitLines(inChild([&] {
            FileStore store(DataFolder(parent), clock);
            store.loadAll(now);
            std::string list;
            for (const auto& name : documentsReadAtStartUp(store)) list += name + "\n";
            return list;
        }));
        DataFolder folder(parent);
        std::vector<fs::path> files;
        std::size_t bytes = 0;
        for (const auto& name : names) {
            if (!fs::exists(folder.fileFor(name))) continue;
            files.push_back(folder.fileFor(name));
            bytes += fs::file_size(files.back());
        }
        const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);

        const double catMs = medianMillis(runs, [&] {
            for (const auto& file : files) fileBytes(file);
        });
        simdjson::dom::parser parser;
        const double simdMs = medianMillis(runs, [&] {
            std::size_t seen = 0;
            for (const auto& file : files) {
                const std::string text = fileBytes(file);
                simdjson::dom::element root;
                if (parser.parse(text).get(root) != simdjson::SUCCESS) throw std::runtime_error("not JSON");
                seen += walk(root);
            }
            if (seen == 0) std::puts("?");
        });
        const double loadMs = medianMillis(runs, [&] {
            FileStore store(DataFolder(parent), clock);
            const DataSet data = store.loadAll(now);
        });
        std::printf("documents read at start-up: %zu, %.1f MiB\n", files.size(), mib);
        {
            // Every list document of the school read by both readers and written back.
            DocParser checker;
            std::size_t checked = 0;
            for (const auto& name : folder.documentNames()) {
                const auto text = folder.readText(name);
                if (!text) continue;
                const auto same = checkDocument(checker, name, *text);
                if (!same) continue;
                if (!*same) throw std::runtime_error(name + " reads or writes differently from the tree");
                ++checked;
            }
            std::printf("%zu list documents read as the tree reads them and written back byte for byte\n",
                        checked);
        }
        rows.push_back({"loadAll", loadMs, "ms", catMs, "cat of the same files"});
        rows.push_back({"loadAll", loadMs, "ms", simdMs, "simdjson DOM parse + walk"});

        // ---- Memory held by the loaded data set
        const std::string heldKiB = inChild([&] {
            // The heap in use, not the resident size: memory freed by earlier runs stays resident.
            const std::size_t before = heapInUse();
            FileStore store(DataFolder(parent), clock);
            const DataSet data = store.loadAll(now);
            return std::to_string((heapInUse() - before) / 1024);
        });
        long kib = 0;
        std::from_chars(heldKiB.data(), heldKiB.data() + heldKiB.size(), kib);
        const double heldMiB = static_cast<double>(kib) / 1024.0;
        rows.push_back({"memory held after loadAll", heldMiB, "MiB", mib, "bytes loaded"});

        // ---- One operation and its durable writes
        const fs::path scratch = parent / "speed-bench-scratch";
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::copy(parent / "tessaro", scratch / "tessaro", fs::copy_options::recursive);
        FileStore store(DataFolder(scratch), clock);
        DataSet data = store.loadAll(now);
        DataService service(data, clock);
        std::vector<Student*> students;
        for (auto& entry : data.students) students.push_back(&entry.second);
        std::vector<std::string> stocked;
        for (const auto& [id, product] : data.products) {
            if (product.trackStock) stocked.push_back(id);
        }
        std::vector<std::string> classIds;
        for (const auto& entry : data.classes) classIds.push_back(entry.first);

        const std::vector<Operation> operations = {
            {"one fee collection",
             [&](int run) {
                 Student& student = *students[static_cast<std::size_t>(run) % students.size()];
                 const AccountEntry& entry =
                     recordStudentPayment(service, student, 1000 + run, PayMethod::cash, "bench");
                 store.saveStudents(data);
                 store.saveEntriesYear(data, entry.time);
                 return std::vector<std::string>{"customers.json",
                                                 entriesDocName(std::to_string(entry.time.year))};
             }},
            {"one stock count",
             [&](int run) {
                 const std::string month = countStock(
                     service, stocked[static_cast<std::size_t>(run) % stocked.size()], "bench", 100.0 + run);
                 store.saveProducts(data);
                 store.saveMovesMonth(
                     data, LocalTime::date(std::stoi(month.substr(0, 4)), std::stoi(month.substr(5, 2)), 1));
                 return std::vector<std::string>{"products.json", movesDocName(month)};
             }},
            {"one monthly fee run",
             [&](int run) {
                 // A month of its own each run, so that every run charges every student.
                 const std::string month = std::to_string(2030 + run) + "-01";
                 chargeMonth(service, month, classIds, {}, true, "Tuition fee");
                 store.saveCharges(data);
                 store.saveStudents(data);
                 return std::vector<std::string>{"charges.json", "customers.json"};
             }},
        };
        DataFolder scratchFolder(scratch);
        for (const Operation& op : operations) {
            std::vector<double> opMs, floorMs;
            for (int run = 0; run < runs; ++run) {
                std::vector<std::string> written;
                opMs.push_back(millis([&] { written = op.run(run); }));
                std::vector<std::pair<std::string, std::string>> texts;
                for (const auto& name : written)
                    texts.emplace_back(name, fileBytes(scratchFolder.fileFor(name)));
                floorMs.push_back(millis([&] {
                    for (const auto& [name, text] : texts) scratchFolder.writeText(name, text);
                }));
            }
            rows.push_back({op.name, median(opMs), "ms", median(floorMs), "same bytes, durable writes"});
        }
        fs::remove_all(scratch);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    std::printf("\n%-34s %15s %-30s %15s %7s\n", "measure", "value", "floor", "floor value", "ratio");
    for (const Row& r : rows) printRow(r);
    return 0;
}
