#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/data/data_service.h"
#include "app/data/data_set.h"
#include "app/data/doc_ref.h"
#include "app/data/local_time.h"

// A small school and the office operations that write more than one document, for killing the program in the
// middle of a save and checking what the next start finds (the crash test and bench/kill_campaign). POSIX
// only: the operations run in a child process.
namespace tessaro::crash {

inline constexpr LocalTime kNow{2024, 5, 1, 10, 0, 0};
Clock fixedClock();

// Writes the school into parent/tessaro: one class with a monthly fee and `students` students charged for
// April, every second one paid, and two stocked items with their opening moves.
void seedSchool(const std::filesystem::path& parent, int students);

// An operation as the program runs it: the change through the service, then the documents it changed,
// saved together. `n` makes each run of it a new record (a new payment, item or month).
struct Operation {
    std::string what;
    std::function<DocRefs(DataService& service, int n)> change;
};
// A payment (customers.json and the entries year), an item with opening stock (products.json and the moves
// month) and a monthly run (charges.json and customers.json), each giving the documents it touched.
const std::vector<Operation>& operations();

// How the documents of an operation reach the disk: as one commit, or one document after the other.
enum class SaveMode { commit, oneByOne };

// What must hold in every data set read back after a crash: each balance is its charges less its payments,
// each stock the sum of its moves, and no record is there twice. The rules broken, none when whole.
std::vector<std::string> brokenRules(const DataSet& data);

// The number of records of each kind that the operations add.
struct Shape {
    std::size_t entries = 0;
    std::size_t charges = 0;
    std::size_t products = 0;
    std::size_t moves = 0;
    bool operator==(const Shape&) const = default;
};
Shape shapeOf(const DataSet& data);
std::string describe(const Shape& shape);

// The data set a fresh start reads from parent/tessaro (finishing or dropping an interrupted commit first).
DataSet loadSchool(const std::filesystem::path& parent);

// Runs operation `op` (run `n`) in a child process over parent/tessaro. With `killAt` > 0 the child is killed
// (SIGKILL) just before the killAt-th write-side file step of the save. The number of write-side steps the
// save made when the child was not killed, or -1 when it was.
int runInChild(const std::filesystem::path& parent, const Operation& op, int n, int killAt, SaveMode mode);

// Runs, in a child process over parent/tessaro and through the app state as the program does, several
// operations while the entries year cannot be written (each is then owed), then lifts the fault and commits
// one more change, which writes everything owed. With `killAt` > 0 the child is killed just before the
// killAt-th write-side step after the fault was lifted. The number of those steps when not killed, or -1.
int runOwedThenKilled(const std::filesystem::path& parent, int killAt);

// Copies the folder `from` (with everything in it) to `to`, replacing what was there.
void copyFolder(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tessaro::crash
