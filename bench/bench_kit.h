#pragma once

// What the benchmarks share: timing, memory figures taken in a child process, and the floors each figure is
// measured against, printed as ratios.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/data/data_folder.h"

namespace tessaro::bench {

// ---- Timing
double millis(const std::function<void()>& work);
double median(std::vector<double> values);
// The median of `runs` timings of `work`.
double medianMillis(int runs, const std::function<void()>& work);
// Wall time and the processor time of this process: on a machine shared with other work the wall time swings
// with the load, the processor time much less, so ratios are given of both.
struct Timing {
    double wall = 0;
    double cpu = 0;
};
Timing timed(const std::function<void()>& work);
// Each of the two medians on its own.
Timing median(const std::vector<Timing>& times);
Timing medianTiming(int runs, const std::function<void()>& work);
// The load average of the last minute and the number of processors, for the head of a table.
std::string machineLoad();

// ---- Memory
// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1.
long statusKiB(const std::string& field);
// The heap in use, not the resident size: memory freed by earlier work stays resident.
std::size_t heapInUse();
// Runs `work` in a child process, so that its memory figures are its own and not what earlier work left
// behind, and returns the text it hands back. With a label, the child prints its peak memory above its
// starting size first. Throws when the child fails.
std::string inChild(const char* label, const std::function<std::string()>& work);

// Runs this benchmark's own program again as a fresh process with `arguments` (its argv[1] onwards) and
// returns what it printed: a first run in a new process pays for every page and allocation that a run after
// others in the same process finds ready. Throws when the process fails.
std::string inFreshProcess(const std::vector<std::string>& arguments);

// ---- Floors
std::string fileBytes(const std::filesystem::path& file);
using Texts = std::vector<std::pair<std::string, std::string>>;
// The documents' current bytes, by name.
Texts documentTexts(DataFolder& folder, const std::vector<std::string>& names);
// The same bytes written one document after the other, each with the durable steps of a single write
// (temporary file, flush, rename, flush of the folder) and nothing else.
void writeOneByOne(DataFolder& folder, const Texts& texts);
// The same bytes written as one commit with its durable steps and nothing else: every temporary file
// flushed, the commit record flushed with the folder, the renames, the folder flushed, the record removed
// and the folder flushed. A single document is one durable write, as a commit of one is.
void writeAsOneCommit(DataFolder& folder, const Texts& texts);
// Reads every file whole (the floor of reading: cat); the bytes read.
std::size_t readFiles(const std::vector<std::filesystem::path>& files);
// Reads every file and parses it with simdjson's DOM, visiting every element once as a reader of all its
// values would; the number of elements and text bytes seen. Throws when a file is not JSON.
std::size_t parseAndWalk(const std::vector<std::filesystem::path>& files);

// ---- The table
struct Ratio {
    std::string what;
    double value = 0;
    std::string unit;
    double floor = 0;
    std::string floorName;
    // The processor times behind a timed row; zero for other rows.
    double cpu = 0;
    double floorCpu = 0;
};
// A timed row: the ratio of the wall times, and of the processor times beside it.
Ratio timedRatio(std::string what, const Timing& value, const Timing& floor, std::string floorName);
void printRatios(const std::vector<Ratio>& rows);

}  // namespace tessaro::bench
