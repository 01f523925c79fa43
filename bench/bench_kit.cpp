/*
 * Work is passed in as a callable and comes back as a number or a text, with failures of the
 * operating system or the input mostly thrown as runtime_error. Repeated runs are timed one by one
 * and reduced to a median, which timedRatio pairs with a floor's median for printRatios. Work that
 * needs memory of its own goes through one fork-and-pipe helper, which either runs a callable in
 * the forked copy or executes the program anew. The floors do bare file writes, reads or JSON
 * parsing, without the store's own logic.
 */
#include "bench/bench_kit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <malloc.h>
#include <simdjson.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "app/data/file_io.h"
#include "app/data/file_store.h"

namespace tessaro::bench {

namespace fs = std::filesystem;

double millis(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy because it sorts. An even count gives the upper of the two middle values, so {4, 1,
// 3, 2} gives 3, not 2.5; no values give 0, which is also what medianMillis returns for zero runs.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianMillis(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(millis(work));
    return median(std::move(times));
}

namespace {

// This clock adds up the processor time of all threads of the process, so work spread over threads
// can show more cpu than wall time.
double cpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

Timing timed(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMillis();
    work();
    // Braces evaluate left to right, so the wall clock is read before the processor clock.
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            cpuMillis() - cpuStart};
}

// The pair may match no single run: {10, 1}, {20, 9}, {30, 5} give {20, 5}.
Timing median(const std::vector<Timing>& times) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Timing& t : times) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    return {median(std::move(wall)), median(std::move(cpu))};
}

Timing medianTiming(int runs, const std::function<void()>& work) {
    std::vector<Timing> times;
    for (int i = 0; i < runs; ++i) times.push_back(timed(work));
    return median(times);
}

std::string machineLoad() {
    std::ifstream in("/proc/loadavg");
    std::string oneMinute;
    in >> oneMinute;
    return "load average " + (oneMinute.empty() ? std::string("unknown") : oneMinute) + " on " +
           std::to_string(std::thread::hardware_concurrency()) + " processors";
}

long statusKiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // Matching at position 0 with the colon included keeps a longer name that merely starts
        // with the field from being taken.
        if (line.rfind(field + ":", 0) != 0) continue;
        long kib = 0;
        for (char c : line) {
            // Joins every digit on the line, skipping the padding and the unit: "VmRSS:   1234 kB"
            // gives 1234. A field name containing digits would spoil the number.
            if (c >= '0' && c <= '9') kib = kib * 10 + (c - '0');
        }
        return kib;
    }
    return -1;
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // glibc counts blocks it mapped separately in hblkhd, not in uordblks, so large allocations
    // would be missed without the sum.
    return info.uordblks + info.hblkhd;
}

namespace {

// Forks a child that runs `child` with the writing end of a pipe and ends with what it returns; gives all the
// child wrote there once it has ended. Throws `failure` when the child does not end with 0.
std::string readFromChild(const std::function<int(int writeEnd)>& child, const std::string& failure) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        // _exit skips the exit handlers and the stdio flush inherited from the parent, so a child
        // that prints must flush for itself.
        _exit(child(fds[1]));
    }
    // While the parent holds a writing end, read would not report the end of the pipe and the loop
    // below would hang.
    close(fds[1]);
    std::string reply;
    char buf[4096];
    // The pipe is drained before waitpid: a child whose reply exceeds the pipe's capacity blocks
    // in write until someone reads, and waiting first would leave both stuck.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) reply.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(failure);
    return reply;
}

}  // namespace

std::string inChild(const char* label, const std::function<std::string()>& work) {
    const auto child = [&](int writeEnd) {
        int rc = 0;
        // Errors become exit code 1 here, since an exception leaving the callable would unwind
        // through the child's copy of the parent's stack. The parent then throws its own message.
        try {
            const long before = statusKiB("VmRSS");
            const std::string reply = work();
            if (label != nullptr) {
                std::printf("peak memory of %-28s %7.1f MiB above the %.1f MiB before\n", label,
                            static_cast<double>(statusKiB("VmHWM") - before) / 1024.0,
                            static_cast<double>(before) / 1024.0);
                std::fflush(stdout);
            }
            if (write(writeEnd, reply.data(), reply.size()) != static_cast<ssize_t>(reply.size())) rc = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s failed: %s\n", label != nullptr ? label : "child", e.what());
            rc = 1;
        }
        close(writeEnd);
        return rc;
    };
    return readFromChild(child, std::string(label != nullptr ? label : "a child run") + " failed");
}

std::string inFreshProcess(const std::vector<std::string>& arguments) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv;
    // The pointers borrow from self and arguments, which both outlive the fork. execv wants
    // argv[0] first and a null pointer last.
    argv.push_back(const_cast<char*>(self.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto child = [&](int writeEnd) {
        // Standard output becomes the pipe, so whatever the new program prints is the reply. execv
        // returns only on failure, and 127 then makes the parent throw.
        dup2(writeEnd, STDOUT_FILENO);
        close(writeEnd);
        execv(self.c_str(), argv.data());
        return 127;
    };
    return readFromChild(child, "a fresh process failed");
}

// A file that cannot be opened gives an empty string, just like an empty file; readFiles counts it
// as 0 bytes.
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

Texts documentTexts(DataFolder& folder, const std::vector<std::string>& names) {
    Texts texts;
    for (const std::string& name : names) texts.emplace_back(name, fileBytes(folder.fileFor(name)));
    return texts;
}

void writeOneByOne(DataFolder& folder, const Texts& texts) {
    for (const auto& [name, text] : texts) folder.writeText(name, text);
}

void writeAsOneCommit(DataFolder& folder, const Texts& texts) {
    if (texts.size() == 1) return writeOneByOne(folder, texts);
    const fs::path dir = folder.directory();
    std::string record = "{\"renames\":[";
    for (const auto& [name, text] : texts) {
        writeFileDurably(folder.tempFileFor(name), text);
        record += "\"" + name + "\",";
    }
    // Overwrites the trailing comma: names a and b give {"renames":["a","b"]}.
    record.back() = ']';
    record += "}";
    writeFileDurably(dir / FileStore::kCommitRecordName, record);
    // The record must be on disk before the first rename, and it is removed only after the renames
    // are flushed, so it is still there for as long as a rename may not be durable.
    syncFolder(dir);
    for (const auto& [name, text] : texts) replaceFile(folder.tempFileFor(name), folder.fileFor(name));
    syncFolder(dir);
    removeFile(dir / FileStore::kCommitRecordName);
    syncFolder(dir);
}

std::size_t readFiles(const std::vector<fs::path>& files) {
    std::size_t bytes = 0;
    for (const fs::path& file : files) bytes += fileBytes(file).size();
    return bytes;
}

namespace {

// Containers and non-string scalars count 1, strings and keys their byte length. {"a":[1,"xyz"]}
// gives 1 + 1 for the object and key, then 1 + 1 + 3 for the array: 7.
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

}  // namespace

std::size_t parseAndWalk(const std::vector<fs::path>& files) {
    // Kept between calls so that its buffers are reused. Each parse overwrites the previous
    // document, so root must be walked before the next file, and calls must not overlap across
    // threads.
    static simdjson::dom::parser parser;
    std::size_t seen = 0;
    for (const fs::path& file : files) {
        const std::string text = fileBytes(file);
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS)
            throw std::runtime_error("not JSON: " + file.string());
        seen += walk(root);
    }
    return seen;
}

Ratio timedRatio(std::string what, const Timing& value, const Timing& floor, std::string floorName) {
    return {std::move(what), value.wall, "ms", floor.wall, std::move(floorName), value.cpu, floor.cpu};
}

void printRatios(const std::vector<Ratio>& rows) {
    std::printf("\n%s\n", machineLoad().c_str());
    std::printf("%-34s %15s  %-32s %15s %7s %9s\n", "measure", "value", "floor", "floor value", "ratio",
                "cpu ratio");
    for (const Ratio& r : rows) {
        // A floor of 0 prints the ratio 0.00 instead of dividing by it; 30 over 12 prints 2.50.
        std::printf("%-34s %10.1f %-4s  %-32s %10.1f %-4s %7.2f", r.what.c_str(), r.value, r.unit.c_str(),
                    r.floorName.c_str(), r.floor, r.unit.c_str(), r.floor > 0 ? r.value / r.floor : 0.0);
        // Rows without a processor time for the floor leave the last column blank.
        if (r.floorCpu > 0) std::printf(" %9.2f", r.cpu / r.floorCpu);
        std::printf("\n");
    }
}

}  // namespace tessaro::bench
