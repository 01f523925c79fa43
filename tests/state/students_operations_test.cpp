/*
 * Runs the class, student and fee operations through an AppState on a real temporary folder, and
 * checks that memory and disk agree after failed writes, retries and restarts. The fixture saves
 * one class and one student, and the tests reach that student by id because a restart replaces the
 * app state and everything it held. A write is made to fail by putting a folder at the document's
 * path; once that is removed, repeating the call or retrying the owed writes has to bring the
 * whole change to disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/state/app_state.h"
#include "app/state/school_operations.h"
#include "app/state/store_access.h"
#include "app/state/students_operations.h"
#include "tests/data/temp_folder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// An app state over a temporary data folder with a fixed clock (14 Mar 2025), holding one class with a
// monthly fee of 40.00 and one student of it. `restart` opens a new app state over the same folder.
class AppStateFeesTest : public ::testing::Test {
  protected:
    // The class is saved before the student, who carries the id that saveClass returns. The retry
    // test also calls this once per case, so it has to build everything anew from an empty folder.
    void SetUp() override {
        app = std::make_unique<AppState>(temp.path(), clock);
        app->loadAppData({}, nullptr);
        ClassGroup group("Grade 1", 1);
        group.monthlyFee = 4000;
        classId = saveClass(*app, group).id;
        Student student("Amina Haddad");
        student.classId = classId;
        studentId = saveStudent(*app, student).id;
    }

    // Looks the student up on each call, so the result is right after a restart too. The lookup is
    // not checked for null: the student must still be in the data.
    Student& student() { return *mutableData(*app).students.find(studentId); }
    // The new state is built before the assignment destroys the old one. References into the old
    // data end here, and a failed assertion leaves this helper but not the test that called it.
    void restart() {
        app = std::make_unique<AppState>(temp.path(), clock);
        app->loadAppData({}, nullptr);
        ASSERT_FALSE(app->loadError());
    }
    // A folder where the document's file belongs makes its write fail.
    fs::path block(const std::string& doc) {
        const fs::path path = storeOf(*app).folder().fileFor(doc);
        // An existing file has to go first, since a folder cannot be created over it. Its content
        // is then left in memory alone, so the next successful write must restore the whole
        // document.
        fs::remove(path);
        fs::create_directories(path);
        return path;
    }

    test::TempFolder temp;
    // The year decides which entries document a payment goes to, here entries-2025.json.
    Clock clock = [] { return LocalTime{2025, 3, 14, 9, 30}; };
    std::unique_ptr<AppState> app;
    std::string classId;
    std::string studentId;
};

// Each case breaks one document of an operation, runs it, mends the document and runs it again.
// Blocking each of the two documents in turn covers a failure at either write.
TEST_F(AppStateFeesTest, ARetryAfterAFailedWriteAddsNothingTwiceAndThenWrites) {
    struct Case {
        const char* operation;
        const char* blockedDoc;
        std::function<void(AppState&, const std::string&)> run;  // the same record id on every call
        std::function<std::size_t(const DataSet&)> count;
    };
    const auto entries = [](const DataSet& d) { return d.entries.size(); };
    const auto charges = [](const DataSet& d) { return d.charges.size(); };
    const auto students = [](const DataSet& d) { return d.students.size(); };
    const auto collect = [](AppState& a, const std::string& s) {
        collectStudentPayment(a, s, 2500, PayMethod::card, "March", "pay-1");
    };
    const auto addSome = [](AppState& a, const std::string& s) {
        addFees(a, s, {{"Lab fee", 500}}, "", "charge-1");
    };
    // There is no record id to repeat here; the second run adds nothing because the student
    // already has a charge for 2025-03. The class id is read through this at call time, as each
    // case runs SetUp again.
    const auto chargeRun = [this](AppState& a, const std::string&) {
        chargeMonth(a, "2025-03", {classId}, {}, true);
    };
    // Built once, outside the operation, so both calls save the same id. A student constructed
    // inside saveNew would be a different one on the retry.
    const Student newcomer = [this] {
        Student s("Lucas Moreau");
        s.classId = classId;
        return s;
    }();
    const auto saveNew = [newcomer](AppState& a, const std::string&) { saveStudent(a, newcomer); };
    const Case cases[] = {
        {"collect", "customers.json", collect, entries},
        {"collect", "entries-2025.json", collect, entries},
        {"add fees", "charges.json", addSome, charges},
        {"add fees", "customers.json", addSome, charges},
        {"charge month", "charges.json", chargeRun, charges},
        {"charge month", "customers.json", chargeRun, charges},
        {"new student", "customers.json", saveNew, students},
        {"new student", "counters.json", saveNew, students},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " with " + c.blockedDoc + " failing");
        fs::remove_all(temp.path());
        SetUp();
        // Counted after SetUp: 0 entries, 0 charges or 1 student.
        const std::size_t before = c.count(app->data());
        const fs::path blocker = block(c.blockedDoc);
        EXPECT_ANY_THROW(c.run(*app, studentId));
        // The failed call keeps its change in memory, so this is already the final balance: -2500
        // for collect, 500 for add fees, 4000 for charge month and 0 for a new student.
        const std::int64_t balance = student().balance;
        EXPECT_EQ(c.count(app->data()), before + 1);

        fs::remove(blocker);
        c.run(*app, studentId);
        EXPECT_EQ(c.count(app->data()), before + 1);
        EXPECT_EQ(student().balance, balance);

        // The counts above would hold even if the retry had written nothing; reading the folder
        // again proves that it did.
        restart();
        EXPECT_EQ(c.count(app->data()), before + 1);
        EXPECT_EQ(student().balance, balance);
        // The counter must match the number of students. In the new student cases that is 2; a
        // retry that took another number would leave 3. A missing counter counts as 0.
        EXPECT_EQ(app->data().counters.find("student") ? *app->data().counters.find("student") : 0,
                  static_cast<std::int64_t>(app->data().students.size()));
    }
}

// A payment whose customers.json write fails owes its entries document too: the write tried again at close
// brings both to disk, so the balance and its payment agree after the restart.
TEST_F(AppStateFeesTest, AFailedPaymentOwesAllItsDocumentsUntilTheyAreWritten) {
    const fs::path blocker = block("customers.json");
    EXPECT_THROW(collectStudentPayment(*app, studentId, 2500, PayMethod::cash, "", "pay-1"), WriteOwed);
    EXPECT_EQ(app->owedWrites().size(), 2u);

    fs::remove(blocker);
    EXPECT_TRUE(app->retryOwedWrites());
    restart();
    // The balance started at 0, so the payment leaves it negative, as money paid in advance.
    EXPECT_EQ(student().balance, -2500);
    ASSERT_EQ(app->data().entries.size(), 1u);
    EXPECT_EQ(app->data().entries.front().id, "pay-1");
}

// The balance goes 4000 + 400 = 4400, then 5400 with the exam fee, 400 after the payment of 5000,
// and -600 once the exam fee of 1000 is removed.
TEST_F(AppStateFeesTest, FeesAndPaymentsMoveTheBalanceAndSurviveARestart) {
    const auto made = chargeMonth(*app, "2025-03", {classId}, {{"Sports fee", 400}}, true);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->items[0].name, "Tuition fee");
    EXPECT_EQ(student().balance, 4400);
    // The id is copied because the charge it belongs to is removed below.
    const std::string removed = addFees(*app, studentId, {{"Exam fee", 1000}}, "Term 1", "c-exam").id;
    const AccountEntry& paid = collectStudentPayment(*app, studentId, 5000, PayMethod::cash, "", "p-1");
    EXPECT_EQ(paid.amount, 5000);
    EXPECT_EQ(student().balance, 400);
    removeCharge(*app, removed);
    EXPECT_EQ(student().balance, -600);

    restart();
    EXPECT_EQ(student().balance, -600);
    ASSERT_EQ(app->data().charges.size(), 1u);
    EXPECT_EQ(app->data().charges.front().month, "2025-03");
    ASSERT_EQ(app->data().entries.size(), 1u);
    EXPECT_EQ(app->data().entries.front().id, "p-1");
    // The charge read back from disk still blocks a second one for the same month.
    EXPECT_TRUE(chargeMonth(*app, "2025-03", {classId}, {}, true).empty());
}

// A form opened on a student that a restore or another screen has since removed: the payment or charge is
// refused with a message for the user, and nothing is recorded or written.
TEST_F(AppStateFeesTest, AStudentNoLongerThereIsRefusedAndNothingIsRecorded) {
    const std::function<void()> operations[] = {
        [this] { collectStudentPayment(*app, "gone", 2500, PayMethod::cash, "", "pay-1"); },
        [this] {
            addFees(*app, "gone", {{"Lab fee", 500}}, "", "charge-1");
        },
    };
    for (const auto& operation : operations) {
        try {
            operation();
            FAIL() << "an operation on a student no longer there went through";
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), "This student is no longer in the list.");
        }
        EXPECT_TRUE(app->data().entries.empty());
        EXPECT_TRUE(app->data().charges.empty());
        EXPECT_TRUE(app->owedWrites().empty());
    }
    // SetUp charges nothing, so this file would exist only if a refused operation had written it.
    EXPECT_FALSE(fs::exists(storeOf(*app).folder().fileFor("charges.json")));
    EXPECT_EQ(student().balance, 0);
}

TEST_F(AppStateFeesTest, AMonthWithNothingToChargeWritesNoCharges) {
    // With false the monthly fee is left out, and there are no extra lines, so the student has
    // nothing to be charged.
    EXPECT_TRUE(chargeMonth(*app, "2025-03", {classId}, {}, false).empty());
    EXPECT_FALSE(fs::exists(storeOf(*app).folder().fileFor("charges.json")));
}

TEST_F(AppStateFeesTest, EditingANumberedStudentLeavesTheCountersAlone) {
    // A write to the counters would now throw, so a save without an exception shows that they were
    // not written.
    block("counters.json");
    Student edited = student();
    edited.guardian = "Parent of Amina";
    EXPECT_NO_THROW(saveStudent(*app, edited));
    restart();
    EXPECT_EQ(student().guardian, "Parent of Amina");
    EXPECT_EQ(student().number, "S-000001");
}

// The fee and the payment are both 500 and bring the balance back to 0, so it is the records that
// prevent the deletion, not money owed.
TEST_F(AppStateFeesTest, DeletingRefusesStudentsWithFeeRecordsAndRemovesOthersForGood) {
    addFees(*app, studentId, {{"Lab fee", 500}}, "", "c-1");
    collectStudentPayment(*app, studentId, 500, PayMethod::cash, "", "p-1");
    try {
        deleteStudent(*app, studentId);
        FAIL() << "a student with fee records was deleted";
    } catch (const UserError& e) {
        // message() gives the text with its placeholder unfilled.
        EXPECT_EQ(e.message(), "{name} has fee records. Mark the student as left instead.");
    }
    Student other("Sofia Petrov");
    other.classId = classId;
    const std::string otherId = saveStudent(*app, other).id;
    deleteStudent(*app, otherId);
    restart();
    EXPECT_EQ(app->data().students.find(otherId), nullptr);
    EXPECT_NE(app->data().students.find(studentId), nullptr);
}

}  // namespace
}  // namespace tessaro
