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
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/data/backup_files.h"
#include "app/data/data_service.h"
#include "app/data/file_io.h"
#include "app/data/file_store.h"
#include "app/students/student_operations.h"
#include "bench/large_school.h"

namespace {

using namespace tessaro;
namespace fs = std::filesystem;

double millis(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Texts = std::vector<std::pair<std::string, std::string>>;

void floorOneByOne(DataFolder& folder, const Texts& texts) {
    for (const auto& [name, text] : texts) folder.writeText(name, text);
}

void floorCommit(DataFolder& folder, const Texts& texts) {
    const fs::path dir = folder.directory();
    std::string record = "{\"renames\":[";
    for (const auto& [name, text] : texts) {
        writeFileDurably(folder.tempFileFor(name), text);
        record += "\"" + name + "\",";
    }
    record.back() = ']';
    record += "}";
    writeFileDurably(dir / FileStore::kCommitRecordName, record);
    syncFolder(dir);
    for (const auto& [name, text] : texts) replaceFile(folder.tempFileFor(name), folder.fileFor(name));
    syncFolder(dir);
    removeFile(dir / FileStore::kCommitRecordName);
    syncFolder(dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [runs]\n", argv[0]);
        return 2;
    }
    const fs::path parent = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const LocalTime now = bench::kLargeSchoolNow;
    const Clock clock = [now] { return now; };
    try {
        const fs::path scratch = parent / "commit-bench-scratch";
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::copy(parent / "tessaro", scratch / "tessaro", fs::copy_options::recursive);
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
        store.saveCharges(data);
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
                Texts texts;
                for (const DocRef& doc : docs)
                    texts.emplace_back(doc.docName(), fileBytes(folder.fileFor(doc.docName())));
                seqFloorMs.push_back(millis([&] { floorOneByOne(folder, texts); }));
                commitFloorMs.push_back(millis([&] { floorCommit(folder, texts); }));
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
