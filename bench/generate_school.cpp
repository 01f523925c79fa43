// Writes a large school's data folder for the load benchmark.
// Run: build/bench/generate_school <folder>   (the data lands in <folder>/tessaro, which must not exist yet)
#include <cstdio>
#include <exception>
#include <filesystem>

#include "bench/large_school.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path parent = argv[1];
    if (std::filesystem::exists(parent / "tessaro")) {
        std::fprintf(stderr, "%s already holds a data folder\n", argv[1]);
        return 2;
    }
    try {
        tessaro::bench::writeLargeSchool(parent);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generation failed: %s\n", e.what());
        return 1;
    }
    std::printf("wrote %s\n", (parent / "tessaro").string().c_str());
    return 0;
}
