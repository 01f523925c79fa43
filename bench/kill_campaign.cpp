// Kills the program in the middle of the office's operations and counts the operations that the next start
// finds half-written: a balance without its payment, stock without its opening move, charges without their
// balances (or the other way round). Each round starts from the same small school.
//
//   kill_campaign steps  [commit|one-by-one] [students]           a kill at every write-side step of a
//                                                                  payment, an item with opening stock and a
//                                                                  monthly run
//   kill_campaign random [commit|one-by-one] [rounds] [students]  operations run one after another in a
//                                                                  child killed at a random moment
//
// "one-by-one" saves an operation's documents one after the other, as the program did before its saves became
// one commit. POSIX only.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "app/data/file_store.h"
#include "tests/data/crash_school.h"

namespace {

namespace fs = std::filesystem;
using namespace tessaro;
using namespace tessaro::crash;

struct Folders {
    fs::path seed;
    fs::path work;
};

Folders makeFolders(int students) {
    const fs::path base = fs::temp_directory_path() / ("tessaro-kill-" + std::to_string(::getpid()));
    fs::remove_all(base);
    Folders folders{base / "seed", base / "work"};
    seedSchool(folders.seed, students);
    return folders;
}

void saveAll(FileStore& store, DataSet& data, const DocRefs& docs, SaveMode mode) {
    if (mode == SaveMode::commit) {
        store.save(data, docs);
    } else {
        for (const DocRef& doc : docs) store.save(data, doc);
    }
}

int campaignSteps(SaveMode mode, int students) {
    const Folders folders = makeFolders(students);
    int points = 0;
    int halfWritten = 0;
    for (const Operation& op : operations()) {
        copyFolder(folders.seed, folders.work);
        const int steps = runInChild(folders.work, op, 1, 0, mode);
        int opHalf = 0;
        for (int killAt = 1; killAt <= steps; ++killAt) {
            copyFolder(folders.seed, folders.work);
            runInChild(folders.work, op, 1, killAt, mode);
            if (!brokenRules(loadSchool(folders.work)).empty()) ++opHalf;
        }
        std::printf("%-26s %3d write-side steps, %3d kills left it half-written\n", op.what.c_str(), steps,
                    opHalf);
        points += steps;
        halfWritten += opHalf;
    }
    std::printf("total: %d kill points, %d operations half-written (%.1f %%)\n", points, halfWritten,
                points ? 100.0 * halfWritten / points : 0.0);
    fs::remove_all(folders.seed.parent_path());
    return 0;
}

// The child of a random round: runs the operations in turn, telling the parent after each completed save.
[[noreturn]] void runOperations(const fs::path& parent, SaveMode mode, int tell) {
    try {
        FileStore store(DataFolder(parent), fixedClock());
        DataSet data = store.loadAll(kNow);
        DataService service(data, fixedClock());
        for (int n = 0;; ++n) {
            const Operation& op = operations()[static_cast<std::size_t>(n) % operations().size()];
            saveAll(store, data, op.change(service, n / static_cast<int>(operations().size())), mode);
            const char done = static_cast<char>(n % operations().size());
            if (::write(tell, &done, 1) != 1) ::_exit(2);
        }
    } catch (...) {
        ::_exit(1);
    }
}

int campaignRandom(SaveMode mode, int rounds, int students) {
    const Folders folders = makeFolders(students);
    // The length of one operation sets the span the kills are spread over: about twenty operations.
    copyFolder(folders.seed, folders.work);
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < 6; ++n) runInChild(folders.work, operations()[n % 3], 100 + n, 0, mode);
    const double opMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 6;
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> delay(0, 20 * opMs);

    long acknowledged = 0;
    int halfWritten = 0;
    int lost = 0;
    const Shape seedShape = shapeOf(loadSchool(folders.seed));
    for (int round = 0; round < rounds; ++round) {
        copyFolder(folders.seed, folders.work);
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return 1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            runOperations(folders.work, mode, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        long done[3] = {0, 0, 0};
        char buffer[256];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < got; ++i) ++done[static_cast<unsigned char>(buffer[i]) % 3];
        }
        ::close(pipeEnds[0]);
        acknowledged += done[0] + done[1] + done[2];

        const DataSet found = loadSchool(folders.work);
        const std::vector<std::string> broken = brokenRules(found);
        if (!broken.empty()) ++halfWritten;
        // A payment or an item that the child had finished saving must be there after the restart.
        const Shape shape = shapeOf(found);
        if (shape.entries < seedShape.entries + static_cast<std::size_t>(done[0]) ||
            shape.products < seedShape.products + static_cast<std::size_t>(done[1])) {
            ++lost;
        }
    }
    std::printf(
        "%d kills over %ld completed operations (one operation %.1f ms): %d left an operation "
        "half-written (%.1f %% of kills), %d lost a completed one\n",
        rounds, acknowledged, opMs, halfWritten, rounds ? 100.0 * halfWritten / rounds : 0.0, lost);
    fs::remove_all(folders.seed.parent_path());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "steps";
    const SaveMode mode =
        argc > 2 && std::strcmp(argv[2], "one-by-one") == 0 ? SaveMode::oneByOne : SaveMode::commit;
    std::printf("saving %s\n", mode == SaveMode::commit ? "as one commit" : "one document after the other");
    if (what == "steps") return campaignSteps(mode, argc > 3 ? std::atoi(argv[3]) : 200);
    if (what == "random") {
        return campaignRandom(mode, argc > 3 ? std::atoi(argv[3]) : 400, argc > 4 ? std::atoi(argv[4]) : 200);
    }
    std::fprintf(stderr, "usage: kill_campaign steps|random [commit|one-by-one] [rounds] [students]\n");
    return 2;
}
