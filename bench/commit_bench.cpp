// What saving an operation's documents as one commit costs, on the large school with ten years of monthly
// fees in charges.json: one fee collection (customers.json and the entries year) and one monthly fee run
// (charges.json and customers.json), each saved
//   - one document after the other (temp file, flush, rename, flush of the folder for each),
//   - as one commit (every temp file flushed, the commit record flushed with the folder, the renames, the
//     folder flushed, the record removed and the folder flushed),
// against the floor of each: the same bytes written with the same durable steps and nothing else.
// Run: build/bench/commit_bench <folder made by generate_school> [runs]
// The folder is copied to a scratch folder beside it; the original stays as generated.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/data/backup_files.h"
#include "app/data/data_service.h"
#include "app/data/file_store.h"
#include "app/students/student_operations.h"
#include "bench/bench_kit.h"
#include "bench/large_school.h"

namespace {

using namespace tessaro;
using namespace tessaro::bench;
namespace fs = std::filesystem;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [runs]\n", argv[0]);
        return 2;
    }
    const fs::path parent = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const LocalTime now = bench::largeSchoolNow(parent);
    const Clock clock = [now] { return now; };
    try {
        const fs::path scratch = bench::copyLargeSchool(parent, parent / "commit-bench-scratch");
        FileStore store(DataFolder(scratch), clock);
        DataSet data = store.loadAll(now);
        DataService service(data, clock);
        std::vector<Student*> students;
        for (auto& entry : data.students) students.push_back(&entry.second);
        std::vector<std::string> classIds;
        for (const auto& entry : data.classes) classIds.push_back(entry.first);

        // Ten years of monthly fees before the generated year.
        for (int year = 2014; year < 2024; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const std::string key =
                    std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month);
                for (const Student* student : students) {
                    data.charges.emplace_back(student->id, key, std::vector<FeeLine>{{"Tuition fee", 350000}},
                                              LocalTime::date(year, month, 1), "");
                }
            }
        }
        store.save(data, DocRef::of(DocRef::Kind::charges));
        std::printf("charges.json: %zu charges, %.1f MiB\n", data.charges.size(),
                    static_cast<double>(fs::file_size(DataFolder(scratch).fileFor("charges.json"))) /
                        (1024.0 * 1024.0));

        struct Operation {
            const char* name;
            std::function<DocRefs(int run)> change;
        };
        const Operation operations[] = {
            {"one fee collection",
             [&](int run) {
                 Student& student = *students[static_cast<std::size_t>(run) % students.size()];
                 recordStudentPayment(service, student, 1000 + run, PayMethod::cash, "bench");
                 return service.takeTouched();
             }},
            {"one monthly fee run",
             [&](int run) {
                 chargeMonth(service, std::to_string(2030 + run) + "-01", classIds, {}, true, "Tuition fee");
                 return service.takeTouched();
             }},
        };
        DataFolder folder(scratch);
        std::printf("\n%-22s %12s %12s %12s %12s %10s %10s %10s\n", "operation", "one by one", "its floor",
                    "one commit", "its floor", "commit/1x1", "1x1/floor", "commit/floor");
        int run = 0;
        for (const Operation& op : operations) {
            std::vector<double> seqMs, seqFloorMs, commitMs, commitFloorMs;
            for (int i = 0; i < runs; ++i) {
                DocRefs docs = op.change(run++);
                seqMs.push_back(millis([&] {
                    for (const DocRef& doc : docs) store.save(data, doc);
                }));
                docs = op.change(run++);
                commitMs.push_back(millis([&] { store.save(data, docs); }));
                std::vector<std::string> names;
                for (const DocRef& doc : docs) names.push_back(doc.docName());
                const Texts texts = documentTexts(folder, names);
                seqFloorMs.push_back(millis([&] { writeOneByOne(folder, texts); }));
                commitFloorMs.push_back(millis([&] { writeAsOneCommit(folder, texts); }));
            }
            const double seq = median(seqMs), seqFloor = median(seqFloorMs);
            const double commit = median(commitMs), commitFloor = median(commitFloorMs);
            std::printf("%-22s %9.1f ms %9.1f ms %9.1f ms %9.1f ms %10.2f %10.2f %10.2f\n", op.name, seq,
                        seqFloor, commit, commitFloor, commit / seq, seq / seqFloor, commit / commitFloor);
        }
        fs::remove_all(scratch);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
