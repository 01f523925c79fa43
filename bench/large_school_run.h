#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/data/local_time.h"
#include "bench/large_school.h"
#include "host/platform.h"

namespace tessaro::bench {

// A benchmark over the school that generate_school wrote, run as `<program> <folder> [runs]`.
struct LargeSchoolRun {
    std::filesystem::path parent;
    int runs = 0;
    LocalTime now;  // the school's end
    Clock clock;    // always `now`
};

// The start of such a benchmark: a wrong command line ends the program with its usage; then the memory is set
// up as the host sets it up first, so that the benchmark's memory comes as it does in the program.
inline LargeSchoolRun startLargeSchoolRun(int argc, char** argv, int defaultRuns) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder made by generate_school> [runs]\n", argv[0]);
        std::exit(2);
    }
    host::platform::useLargeMemoryPages(argv);
    host::platform::useOneMemoryPool();
    LargeSchoolRun run;
    run.parent = argv[1];
    run.runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : defaultRuns;
    run.now = largeSchoolNow(run.parent);
    run.clock = [now = run.now] { return now; };
    return run;
}

}  // namespace tessaro::bench
