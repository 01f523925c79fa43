// The speed table of a large school, each figure against its floor:
//   - the start-up load against reading the same bytes (cat) and against simdjson's parse and walk of them;
//   - the memory the loaded data set holds against the bytes loaded;
//   - one fee collection, one stock count and one monthly fee run, saved as the program saves them (one
//     commit of the documents they touched), against writing the same bytes with the same durable commit;
//   - one three-line cash sale and one refund of a line of it, the same way, in wall and processor time (the
//     floor's is mostly waiting for the disk; the operation's own work shows in its processor time).
// Run: build/bench/speed_bench <folder made by generate_school> [runs]
// The folder is copied to a scratch folder beside it for the writes; the original stays as generated.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/catalogue/item_operations.h"
#include "app/counter/checkout.h"
#include "app/counter/refunds.h"
#include "app/data/backup_files.h"
#include "app/data/data_service.h"
#include "app/data/doc_parse.h"
#include "app/data/doc_readers.h"
#include "app/data/doc_write.h"
#include "app/data/file_store.h"
#include "app/students/student_operations.h"
#include "bench/bench_kit.h"
#include "bench/large_school.h"
#include "bench/large_school_run.h"

namespace {

using namespace tessaro;
using namespace tessaro::bench;
namespace fs = std::filesystem;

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

// One data-changing operation, saved as the program saves it.
struct Operation {
    bool showCpu = false;  // also its processor time against the floor's
    std::string name;
    // Changes the data and returns the documents it touched.
    std::function<DocRefs(int run)> change;
};

}  // namespace

int main(int argc, char** argv) {
    // The writes' threads allocate as they do in the program.
    const LargeSchoolRun start = startLargeSchoolRun(argc, argv, 5);
    const fs::path& parent = start.parent;
    const int runs = start.runs;
    const LocalTime now = start.now;
    const Clock& clock = start.clock;
    std::vector<Ratio> rows;
    try {
        // ---- The start-up load
        const std::vector<std::string> names = splitLines(inChild(nullptr, [&] {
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

        // In turns, so that a busy moment of the machine falls on all three alike.
        std::vector<Timing> catMs, simdMs, loadMs;
        for (int i = 0; i < runs; ++i) {
            catMs.push_back(timed([&] { readFiles(files); }));
            simdMs.push_back(timed([&] { parseAndWalk(files); }));
            // The data set is freed after the timing: the program keeps it, and freeing it is no part of
            // the load.
            DataSet loaded;
            loadMs.push_back(timed([&] {
                FileStore store(DataFolder(parent), clock);
                loaded = store.loadAll(now);
            }));
        }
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
        rows.push_back(timedRatio("loadAll", median(loadMs), median(catMs), "cat of the same files"));
        rows.push_back(timedRatio("loadAll", median(loadMs), median(simdMs), "simdjson DOM parse + walk"));

        // ---- Memory held by the loaded data set
        const std::string heldKiB = inChild(nullptr, [&] {
            const std::size_t before = heapInUse();
            FileStore store(DataFolder(parent), clock);
            const DataSet data = store.loadAll(now);
            return std::to_string((heapInUse() - before) / 1024);
        });
        long kib = 0;
        std::from_chars(heldKiB.data(), heldKiB.data() + heldKiB.size(), kib);
        rows.push_back(
            {"memory held after loadAll", static_cast<double>(kib) / 1024.0, "MiB", mib, "bytes loaded"});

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

        std::vector<const Product*> billed;
        for (const auto& [id, product] : data.products) {
            if (product.trackStock && product.active && billed.size() < 3) billed.push_back(&product);
        }
        std::vector<const Sale*> made;  // the sales made, one refunded in each refund run
        const std::vector<Operation> operations = {
            {true, "one three-line cash sale",
             [&](int run) {
                 Bill bill(now);
                 for (const Product* product : billed)
                     bill.lines.push_back(BillLine{*product, 1, product->price, {}, "", ""});
                 std::int64_t due = 0;
                 for (const BillLine& line : bill.lines) due += line.unitPrice;
                 made.push_back(&checkout(service, bill, {Payment{PayMethod::cash, due + 1000}}, 0, "",
                                          "bench-sale-" + std::to_string(run)));
                 return service.takeTouched();
             }},
            {true, "one refund of a line",
             [&](int run) {
                 refundSale(service, *made[static_cast<std::size_t>(run) % made.size()], {{0, 1.0}},
                            PayMethod::cash, true, "bench-refund-" + std::to_string(run));
                 return service.takeTouched();
             }},
            {false, "one fee collection",
             [&](int run) {
                 Student& student = *students[static_cast<std::size_t>(run) % students.size()];
                 recordStudentPayment(service, student, 1000 + run, PayMethod::cash, "bench");
                 return service.takeTouched();
             }},
            {false, "one stock count",
             [&](int run) {
                 countStock(service, stocked[static_cast<std::size_t>(run) % stocked.size()], "bench",
                            100.0 + run);
                 return service.takeTouched();
             }},
            {false, "one monthly fee run",
             [&](int run) {
                 // A month of its own each run, so that every run charges every student.
                 chargeMonth(service, std::to_string(2030 + run) + "-01", classIds, {}, true, "Tuition fee");
                 return service.takeTouched();
             }},
        };
        DataFolder scratchFolder(scratch);
        for (const Operation& op : operations) {
            std::vector<Timing> opMs, floorMs;
            for (int run = 0; run < runs; ++run) {
                DocRefs touched;
                opMs.push_back(timed([&] {
                    touched = op.change(run);
                    store.save(data, touched);
                }));
                std::vector<std::string> written;
                for (const DocRef& doc : touched) written.push_back(doc.docName());
                const Texts texts = documentTexts(scratchFolder, written);
                floorMs.push_back(timed([&] { writeAsOneCommit(scratchFolder, texts); }));
            }
            if (op.showCpu) {
                rows.push_back(
                    timedRatio(op.name, median(opMs), median(floorMs), "same bytes, same durable commit"));
                continue;
            }
            // Wall time only: the floor's time is mostly waiting for the disk, which no processor time shows.
            rows.push_back(
                {op.name, median(opMs).wall, "ms", median(floorMs).wall, "same bytes, same durable commit"});
        }
        fs::remove_all(scratch);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    printRatios(rows);
    return 0;
}
