// Times the attendance work of a large school (a folder made by generate_school) against its floor: the bytes
// of the attendance year's document written with the store's durable protocol (a temporary file flushed to
// the disk, renamed over the document, the folder flushed), which every mark must do. Also works out how
// large the attendance year grows when every class marks every student on every weekday, against the document
// limits. Run: build/bench/attendance_bench <folder> [runs] The folder is copied to a scratch folder beside
// it for the writes; the original stays as generated.
#include <algorithm>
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
#include "app/state/attendance_operations.h"
#include "app/state/store_access.h"
#include "bench/bench_kit.h"
#include "bench/large_school.h"

namespace {

using namespace tessaro;
namespace fs = std::filesystem;
using namespace tessaro::bench;

// The limit of one document that the stored format was first made for.
constexpr double kFirstDocumentLimit = 8.0 * 1024 * 1024;

void report(const char* what, double ms, double floorMs) {
    std::printf("%-52s median %9.3f ms   ratio to the floor %7.3f\n", what, ms, ms / floorMs);
}

double mib(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// The size of the attendance year's document, as the store writes it, when every class marks every student
// on every weekday of the year.
std::uintmax_t everyWeekdayYearBytes(const DataSet& loaded, int year, const fs::path& scratch) {
    const LocalTime now = LocalTime::date(year, 12, 31);
    FileStore store(DataFolder(scratch), [&] { return now; });
    DataSet data;
    for (const auto& [classId, group] : loaded.classes) {
        std::map<std::string, Mark> marks;
        for (const Student* s : loaded.studentsOfClass(classId)) marks[s->id] = Mark::present;
        for (LocalTime day = LocalTime::date(year, 1, 1); day.year == year; day = day.addDays(1)) {
            if (day.weekday() > 5) continue;
            data.attendance.put(attendanceKey(classId, dayKey(day)),
                                AttendanceDay(classId, dayKey(day), marks));
        }
    }
    store.save(data, DocRef::attendanceYear(year));
    return fs::file_size(store.folder().fileFor(attendanceDocName(year)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [runs]\n", argv[0]);
        return 2;
    }
    const fs::path parent = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    const LocalTime now = bench::largeSchoolNow(parent);
    const fs::path scratch = parent / "attendance-bench-scratch";
    try {
        fs::remove_all(scratch);
        bench::copyLargeSchool(parent, scratch / "store");
        bench::copyLargeSchool(parent, scratch / "app");

        FileStore store(DataFolder(scratch / "store"), [&] { return now; });
        DataSet data = store.loadAll(now);
        DataService service(data, [&] { return now; });
        const ClassGroup& group = *data.classesSorted().front();
        const std::string day = "2025-12-12";
        const std::string name = attendanceDocName(now.year);
        const fs::path file = store.folder().fileFor(name);
        std::printf("%zu classes, %zu students, %zu attendance days in memory; %s is %.2f MiB\n",
                    data.classes.size(), data.students.size(), data.attendance.size(), name.c_str(),
                    mib(static_cast<double>(fs::file_size(file))));

        // The floor: the same bytes by the same durable protocol as the store's write of one document.
        const std::string bytes = store.folder().readText(name).value_or("");
        const Texts floorText{{"bench-floor.json", bytes}};
        const double floorMs = medianMillis(runs, [&] { writeOneByOne(store.folder(), floorText); });
        fs::remove(store.folder().fileFor("bench-floor.json"));
        std::printf("%-52s median %9.3f ms\n", "floor: write the year's bytes durably", floorMs);

        std::size_t sink = 0;
        // What the section reads to show a class's day: its students, the counts and each student's mark.
        report("open a class's day",
               medianMillis(runs,
                            [&] {
                                const auto students = data.studentsOfClass(group.id);
                                const AttendanceTally tally = attendanceTally(data, group.id, day);
                                const AttendanceDay* record =
                                    data.attendance.find(attendanceKey(group.id, day));
                                for (const Student* s : students) {
                                    if (record != nullptr && record->marks.contains(s->id)) ++sink;
                                }
                                sink += static_cast<std::size_t>(tally.notMarked);
                            }),
               floorMs);
        const Student& student = *data.studentsOfClass(group.id).front();
        int flip = 0;
        report("mark one student: the mark and the year's write",
               medianMillis(runs,
                            [&] {
                                setAttendanceMark(service, group.id, day, student.id,
                                                  ++flip % 2 ? Mark::absent : Mark::present);
                                store.save(data, DocRef::attendanceYear(now.year));
                            }),
               floorMs);
        {
            // The whole operation as the section runs it: through the app state, which checks the year is
            // read, commits, tells the screens and saves.
            AppState app(scratch / "app", [&] { return now; });
            app.loadAppData({"en"}, nullptr);
            const Student& one = *app.data().studentsOfClass(group.id).front();
            report("mark one student through the app state",
                   medianMillis(runs,
                                [&] {
                                    setAttendanceMark(app, group.id, LocalTime::date(2025, 12, 12), one,
                                                      ++flip % 2 ? Mark::absent : Mark::present);
                                }),
                   floorMs);
            if (app.hasOwedWrites()) std::puts("(a write failed and is owed)");
        }
        report("open a month's register",
               medianMillis(runs,
                            [&] {
                                const Register reg =
                                    attendanceRegister(data, group.id, LocalTime::date(2025, 11, 1),
                                                       data.studentsOfClass(group.id));
                                sink += reg.rows.size();
                            }),
               floorMs);
        if (sink == 0) std::puts("");

        const double size = static_cast<double>(everyWeekdayYearBytes(data, 2025, scratch / "weekdays"));
        std::printf(
            "attendance year with every weekday marked: %.2f MiB; %.0f%% of 8 MiB, %.0f%% of the store's "
            "limit of %.0f MiB\n",
            mib(size), 100.0 * size / kFirstDocumentLimit,
            100.0 * size / static_cast<double>(kMaxDocumentBytes),
            mib(static_cast<double>(kMaxDocumentBytes)));
        fs::remove_all(scratch);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
