/*
 * Puts a small school on disk, changes it in a forked child that can be killed at a chosen file
 * step, and checks whether the data read back still agrees with itself. seedSchool writes the
 * starting point, and the run functions load it in the child, apply operations and save under a
 * step hook that counts and kills. The parent learns the outcome only from the child's wait
 * status. Afterwards loadSchool reads what is left on disk and brokenRules recomputes balances and
 * stock from the individual records. Fixed ids and a fixed clock keep runs repeatable.
 */
#include "tests/data/crash_school.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>

#include "app/catalogue/item_operations.h"
#include "app/data/file_io.h"
#include "app/data/file_store.h"
#include "app/state/app_state.h"
#include "app/state/store_access.h"
#include "app/students/student_operations.h"

namespace tessaro::crash {

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kMonthlyFee = 3000;
constexpr char kClassId[] = "class-1";

// Counts months from January 2024 as index 0: n = 1 gives index 5, "2024-06", and n = 8 gives
// index 12, "2025-01". April, charged by the seed, is not reached for any n from 0 up.
std::string monthOfRun(int n) {
    const int index = 4 + n;  // May 2024 onwards
    const int year = 2024 + index / 12;
    const int month = index % 12 + 1;
    return std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month);
}

// Wraps around, so with 3 students n = 4 picks the second in map order. Needs at least one student
// and an n that is not negative.
Student& nthStudent(DataSet& data, int n) {
    auto it = data.students.begin();
    std::advance(it, n % static_cast<int>(data.students.size()));
    return it->second;
}

}  // namespace

Clock fixedClock() {
    return [] { return kNow; };
}

// Every change goes through the service's operations, so balances and stock start out matching
// their records, as brokenRules demands.
void seedSchool(const fs::path& parent, int students) {
    DataSet data;
    DataService service(data, fixedClock());
    ClassGroup grade("Grade 1", 0);
    // A fixed id, because the monthly run names the class by kClassId after loading the school
    // again from disk.
    grade.id = kClassId;
    grade.monthlyFee = kMonthlyFee;
    data.classes.put(grade.id, grade);
    for (int i = 0; i < students; ++i) {
        Student student("Student " + std::to_string(i + 1));
        student.id = "student-" + std::to_string(i + 1);
        student.classId = grade.id;
        data.students.put(student.id, student);
    }
    chargeMonth(service, "2024-04", {grade.id}, {}, true, "Tuition");
    int i = 0;
    for (auto& [id, student] : data.students) {
        // Takes the first, third, fifth student and so on; each pays the whole fee.
        if (i++ % 2 == 0)
            recordStudentPayment(service, student, kMonthlyFee, PayMethod::cash, "", "seed-pay-" + id);
    }
    for (const char* name : {"Exercise book", "Pencil"}) {
        Product item(name, 150);
        item.stock = 40;
        saveProduct(service, item);
    }
    FileStore store(DataFolder(parent), fixedClock());
    // Names every document changed above; one left out would not be part of this save.
    store.save(data, DocRefs{DocRef::of(DocRef::Kind::classes), DocRef::of(DocRef::Kind::students),
                             DocRef::of(DocRef::Kind::charges), DocRef::entriesYear(kNow),
                             DocRef::of(DocRef::Kind::products), DocRef::movesMonth(kNow)});
}

// The order is part of the contract: runOwedThenKilled picks entries by index. The vector is
// static, so references to its elements stay valid.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> all = {
        {"payment",
         [](DataService& service, int n) {
             recordStudentPayment(service, nthStudent(service.data(), n), 500, PayMethod::cash, "",
                                  "pay-" + std::to_string(n));
             return service.takeTouched();
         }},
        {"item with opening stock",
         [](DataService& service, int n) {
             Product item("Item " + std::to_string(n), 250);
             item.id = "item-" + std::to_string(n);
             // Between 5 and 11 for an n from 0 up, never zero, so there is always opening stock
             // to record.
             item.stock = 5 + n % 7;
             saveProduct(service, item);
             return DocRefs{DocRef::movesMonth(kNow), DocRef::of(DocRef::Kind::products)};
         }},
        {"monthly run",
         [](DataService& service, int n) {
             chargeMonth(service, monthOfRun(n), {kClassId}, {}, true, "Tuition");
             return service.takeTouched();
         }},
    };
    return all;
}

// Rebuilds the totals from the records and compares them with the stored ones. A charge of 3000
// and a payment of 500 must leave a balance of 2500. A record present twice also counts twice in
// the totals, so one fault can be reported under several rules.
std::vector<std::string> brokenRules(const DataSet& data) {
    std::vector<std::string> broken;
    std::map<std::string, std::int64_t> owed;
    std::set<std::string> chargeIds;
    std::set<std::pair<std::string, std::string>> studentMonths;
    for (const FeeCharge& charge : data.charges) {
        owed[charge.studentId] += charge.total();
        if (!chargeIds.insert(charge.id).second) broken.push_back("charge " + charge.id + " twice");
        // Charges without a month are exempt, as a student may have several of them.
        if (!charge.month.empty() && !studentMonths.emplace(charge.studentId, charge.month).second) {
            broken.push_back("month " + charge.month + " charged twice to " + charge.studentId);
        }
    }
    std::set<std::string> entryIds;
    for (const AccountEntry& entry : data.entries) {
        if (entry.party == kPartyCustomer) owed[entry.partyId] -= entry.amount;
        if (!entryIds.insert(entry.id).second) broken.push_back("payment " + entry.id + " twice");
    }
    for (const auto& [id, student] : data.students) {
        // A student without any records gets an entry of 0 here, so the balance must then be 0.
        if (student.balance != owed[id]) {
            broken.push_back("balance of " + id + " is " + std::to_string(student.balance) +
                             ", its records say " + std::to_string(owed[id]));
        }
    }
    std::map<std::string, double> stock;
    for (const StockMove& move : data.moves) stock[move.productId] += move.delta;
    for (const auto& [id, product] : data.products) {
        // Compared exactly, which holds for the whole quantities used by the seed and the
        // operations.
        if (product.trackStock && product.stock != stock[id]) {
            broken.push_back("stock of " + id + " is " + std::to_string(product.stock) + ", its moves say " +
                             std::to_string(stock[id]));
        }
    }
    // Catches moves that were saved while the product they belong to was not.
    for (const auto& [id, delta] : stock) {
        if (!data.products.contains(id)) broken.push_back("moves of the unknown item " + id);
    }
    return broken;
}

// Compares by number only: two data sets with different records but equal counts have the same
// shape.
Shape shapeOf(const DataSet& data) {
    return Shape{data.entries.size(), data.charges.size(), data.products.size(), data.moves.size()};
}

std::string describe(const Shape& shape) {
    return std::to_string(shape.entries) + " payments, " + std::to_string(shape.charges) + " charges, " +
           std::to_string(shape.products) + " items, " + std::to_string(shape.moves) + " moves";
}

DataSet loadSchool(const fs::path& parent) {
    FileStore store(DataFolder(parent), fixedClock());
    return store.loadAll(kNow);
}

// Call with killAt 1, 2, 3 and so on until the result is no longer -1, and every step of the save
// has been hit once. A killAt of 0 never matches, since the count starts at 1.
int runInChild(const fs::path& parent, const Operation& op, int n, int killAt, SaveMode mode) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        int steps = 0;
        try {
            FileStore store(DataFolder(parent), fixedClock());
            DataSet data = store.loadAll(kNow);
            DataService service(data, fixedClock());
            const DocRefs docs = op.change(service, n);
            // Installed after loading and changing, so only steps of the save are counted. SIGKILL
            // cannot be caught and runs no destructors, leaving the files just as they were at
            // that step.
            setFileStepHook([&steps, killAt](FileStep, const fs::path&) {
                if (++steps == killAt) ::kill(::getpid(), SIGKILL);
            });
            if (mode == SaveMode::commit) {
                store.save(data, docs);
            } else {
                // Each document is a save of its own, so a kill between two of them leaves one new
                // and the other old.
                for (const DocRef& doc : docs) store.save(data, doc);
            }
        } catch (...) {
            ::_exit(255);
        }
        ::_exit(steps);
    }
    int status = 0;
    // A wait interrupted by a signal returns -1 and is repeated.
    while (::waitpid(child, &status, 0) < 0) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) throw std::runtime_error("the operation failed");
    return WEXITSTATUS(status);
}

int runOwedThenKilled(const fs::path& parent, int killAt) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        int steps = 0;
        try {
            AppState app(parent, fixedClock());
            // Must match the temporary name the store writes the entries year under; otherwise the
            // fault never strikes and nothing is owed.
            app.loadAppData({}, nullptr);
            // On a nearly full disk the small documents fit and the year of entries does not.
            const fs::path held = parent / "tessaro" / "entries-2024.json.json.tmp";
            bool full = true;
            // One hook serves both phases through the captured flag: while full, it fails the held
            // path and counts nothing; afterwards it counts steps and kills.
            setFileStepHook([&](FileStep, const fs::path& path) {
                if (full) {
                    if (path == held) throw std::system_error(ENOSPC, std::generic_category(), "disk full");
                    return;
                }
                if (++steps == killAt) ::kill(::getpid(), SIGKILL);
            });
            const auto editPhone = [&app](int n) {
                nthStudent(mutableData(app), n).phone = "555-" + std::to_string(n);
                serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
            };
            // The operations hand back the documents they touched; the app state's commit takes them again.
            const auto run = [&app](const Operation& op) {
                return [&app, &op](int n) {
                    for (const DocRef& doc : op.change(serviceOf(app), n)) serviceOf(app).touch(doc);
                };
            };
            const std::vector<std::function<void(int)>> whileFull = {
                run(operations()[0]),  // a payment: customers.json and the entries year
                editPhone,             // customers.json alone
                run(operations()[1]),  // an item with opening stock
                run(operations()[2]),  // a monthly run
                run(operations()[0]),  // another payment
            };
            int n = 0;
            // The changes run with n from 1 to 5, giving for example payments pay-1 and pay-5,
            // item-3 and the month 2024-09. WriteOwed is expected here; any other exception ends
            // the child with 255.
            for (const auto& change : whileFull) {
                change(++n);
                try {
                    app.commit();
                } catch (const WriteOwed&) {
                }
            }
            full = false;
            // Touches only the students, yet this commit has to write the owed documents too. It
            // is not guarded, so a WriteOwed now counts as failure.
            editPhone(++n);
            app.commit();
        } catch (...) {
            ::_exit(255);
        }
        ::_exit(steps);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) throw std::runtime_error("the operations failed");
    return WEXITSTATUS(status);
}

// Clearing the target first keeps files of an earlier run from mixing with the copy. The two
// folders must not overlap, or the source is deleted before it is copied.
void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

}  // namespace tessaro::crash
