// Times the attendance work of a large school (a folder made by generate_school) against the floor of a
// mark: writing the bytes of the attendance year's document durably (write and fsync), which every mark must
// do. Also works out how large the attendance year grows when every weekday is marked, against the limit of
// one document.
// Run: build/bench/attendance_bench <folder> [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/backup_files.h"
#include "app/data/file_io.h"
#include "app/data/file_store.h"
#include "app/school/attendance.h"
#include "bench/large_school.h"

namespace {

using namespace tessaro;
using Steady = std::chrono::steady_clock;

template <class Work>
double millis(Work work) {
    const auto start = Steady::now();
    work();
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

template <class Work>
double medianOf(int runs, Work work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(millis(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char* what, double ms, double floorMs) {
    std::printf("%-44s median %9.3f ms   ratio to the floor %7.3f\n", what, ms, ms / floorMs);
}

// The size of the attendance year's document when every class marks every student on every weekday.
std::size_t everyWeekdayYearBytes(const DataSet& loaded, int year) {
    Json out = Json::array();
    for (LocalTime day = LocalTime::date(year, 1, 1); day.year == year; day = day.addDays(1)) {
        if (day.weekday() > 5) continue;
        for (const auto& [classId, group] : loaded.classes) {
            std::map<std::string, Mark> marks;
            for (const Student* s : loaded.studentsOfClass(classId)) marks[s->id] = Mark::present;
            out.push_back(AttendanceDay(classId, dayKey(day), marks).toJson());
        }
    }
    return encodeJson(out).size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [runs]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path parent = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    const LocalTime now = bench::kLargeSchoolNow;
    try {
        FileStore store(DataFolder(parent), [&] { return now; });
        DataSet data = store.loadAll(now);
        DataService service(data, [&] { return now; });
        const ClassGroup& group = *data.classesSorted().front();
        const std::string day = "2025-12-12";
        const std::string name = attendanceDocName(now.year);
        const std::filesystem::path file = store.folder().fileFor(name);
        std::printf("%zu classes, %zu students, %zu attendance days in memory; %s is %.2f MiB\n",
                    data.classes.size(), data.students.size(), data.attendance.size(), name.c_str(),
                    static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0));

        const std::string bytes = store.folder().readText(name).value_or("");
        const std::filesystem::path floorFile = file.parent_path() / "bench-floor.tmp";
        // The floor writes the same bytes by the same durable protocol as the store: a temporary file flushed
        // to the disk, renamed over the document, and the folder flushed.
        const std::filesystem::path floorTarget = file.parent_path() / "bench-floor.json";
        const double floorMs = medianOf(runs, [&] {
            writeFileDurably(floorFile, bytes);
            replaceFile(floorFile, floorTarget);
            syncFolder(file.parent_path());
        });
        std::filesystem::remove(floorTarget);
        std::printf("%-44s median %9.3f ms\n", "floor: write the year's bytes durably", floorMs);

        std::size_t sink = 0;
        report("open a class's day",
               medianOf(runs,
                        [&] {
                            const auto students = data.studentsOfClass(group.id);
                            const AttendanceTally tally = attendanceTally(data, group.id, day);
                            sink += students.size() + static_cast<std::size_t>(tally.notMarked);
                        }),
               floorMs);
        const Student& student = *data.studentsOfClass(group.id).front();
        int flip = 0;
        report("mark one student, durable year write",
               medianOf(runs,
                        [&] {
                            setAttendanceMark(service, group.id, day, student.id,
                                              ++flip % 2 ? Mark::absent : Mark::present);
                            store.saveAttendanceYear(data, now.year);
                        }),
               floorMs);
        report("open a month's register",
               medianOf(runs,
                        [&] {
                            const Register reg = attendanceRegister(
                                data, group.id, LocalTime::date(2025, 11, 1), data.studentsOfClass(group.id));
                            sink += reg.rows.size();
                        }),
               floorMs);
        if (sink == 0) std::puts("");

        const std::size_t size = everyWeekdayYearBytes(data, 2025);
        std::printf("attendance year with every weekday marked: %.2f MiB of the %.0f MiB limit (%.0f%%)\n",
                    static_cast<double>(size) / (1024.0 * 1024.0),
                    static_cast<double>(kMaxDocumentBytes) / (1024.0 * 1024.0),
                    100.0 * static_cast<double>(size) / static_cast<double>(kMaxDocumentBytes));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
