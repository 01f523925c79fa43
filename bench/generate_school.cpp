// Writes a large school's data folder for the benchmarks, its data ending today (16:00) or on a given day.
// Run: build/bench/generate_school <folder> [YYYY-MM-DD]   (the data lands in <folder>/tessaro, which must
// not exist yet)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "app/data/local_time.h"
#include "bench/large_school.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> [YYYY-MM-DD]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path parent = argv[1];
    if (std::filesystem::exists(parent / "tessaro")) {
        std::fprintf(stderr, "%s already holds a data folder\n", argv[1]);
        return 2;
    }
    std::optional<tessaro::LocalTime> day =
        argc == 3 ? tessaro::tryParseTime(argv[2]) : tessaro::systemNow().startOfDay();
    if (!day || day->startOfDay() != *day) {
        std::fprintf(stderr, "%s is no date of the form YYYY-MM-DD\n", argv[2]);
        return 2;
    }
    const tessaro::LocalTime end{day->year, day->month, day->day, 16, 0, 0};
    try {
        tessaro::bench::writeLargeSchool(parent, end);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generation failed: %s\n", e.what());
        return 1;
    }
    std::printf("wrote %s, its data ending %s\n", (parent / "tessaro").string().c_str(),
                end.toText().c_str());
    return 0;
}
