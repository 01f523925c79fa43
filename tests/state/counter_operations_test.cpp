/*
 * Drives the till's operations on an app state, from scanning and paying to holding, refunding and
 * closing a shift, and checks the result both in memory and on disk. The fixture saves a pen and a
 * student before each test, and later steps find them again by id. Where a test asks what was
 * really saved, it calls `restart`, so the checks after that read data loaded from the documents.
 * Write failures are brought about by a folder standing at a document's path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/state/app_state.h"
#include "app/state/counter_operations.h"
#include "app/state/items_operations.h"
#include "app/state/store_access.h"
#include "app/state/students_operations.h"
#include "tests/data/temp_folder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// An app state over a temporary data folder with a fixed clock (14 Mar 2025, 09:30) holding a stocked pen
// with a barcode and a student. `restart` opens a new app state over the same folder.
class CounterOperationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<AppState>(temp.path(), clock);
        app->loadAppData({}, nullptr);
        Product pen("Pen", 1234);
        pen.barcode = "4006381333931";
        pen.stock = 10;
        // Only the ids are kept, because they still find the records after `restart` has replaced
        // the app state; a reference into the old data would dangle.
        penId = saveProduct(*app, pen).id;
        studentId = saveStudent(*app, Student("Amina Haddad")).id;
    }

    void restart() {
        app = std::make_unique<AppState>(temp.path(), clock);
        app->loadAppData({}, nullptr);
        // A fatal assertion ends only the function it stands in, so after a load error the calling
        // test is marked as failed but still runs on.
        ASSERT_FALSE(app->loadError());
    }
    fs::path docPath(const std::string& doc) { return storeOf(*app).folder().fileFor(doc); }
    // A folder where the document's file belongs makes its write fail.
    fs::path block(const std::string& doc) {
        const fs::path path = docPath(doc);
        // The file has to go first, since a folder can't be created where a regular file stands.
        // Removing a path that doesn't exist is no error, so a document not yet written can be
        // blocked too.
        fs::remove(path);
        fs::create_directories(path);
        return path;
    }
    const Product& pen() { return *app->data().products.find(penId); }

    test::TempFolder temp;
    Clock clock = [] { return LocalTime{2025, 3, 14, 9, 30}; };
    std::unique_ptr<AppState> app;
    std::string penId;
    std::string studentId;
};

// Spaces around the code don't matter, and the second scan raises the quantity of the existing
// line: 2 x 1234 = 2468. The unknown code returns false and adds no line.
TEST_F(CounterOperationsTest, AScannedCodeTwiceIsOneLineOfTwo) {
    EXPECT_TRUE(addByCode(*app, " 4006381333931 "));
    EXPECT_TRUE(addByCode(*app, "4006381333931"));
    EXPECT_FALSE(addByCode(*app, "0000"));
    ASSERT_EQ(app->openBill().lines.size(), 1u);
    EXPECT_EQ(app->openBill().lines[0].qty, 2);
    EXPECT_EQ(openBillTotals(*app).total, 2468);
}

// Paying 5000 for a pen of 1234 leaves 3766 in change. After the restart the stock is 10 - 1 = 9,
// and the counter's 1 agrees with the number S-000001.
TEST_F(CounterOperationsTest, ACashSaleIsWrittenWithItsStockAndTheNextBillIsEmpty) {
    addToBill(*app, pen());
    const SaleOutcome done = completeSale(*app, {Payment{PayMethod::cash, 5000}}, 0, "", "sale-1");
    EXPECT_FALSE(done.writeWarning);
    EXPECT_EQ(done.sale.change, 3766);
    EXPECT_TRUE(app->openBill().lines.empty());
    restart();
    ASSERT_EQ(app->data().sales.size(), 1u);
    EXPECT_EQ(app->data().sales.front().number, "S-000001");
    EXPECT_EQ(pen().stock, 9);
    EXPECT_EQ(app->data().moves.size(), 2u) << "the opening stock and the sale";
    EXPECT_EQ(*app->data().counters.find("sale"), 1);
}

TEST_F(CounterOperationsTest, AnAccountSaleRaisesTheBalance) {
    addToBill(*app, pen());
    setBillStudent(*app, *app->data().students.find(studentId));
    completeSale(*app, {Payment{PayMethod::credit, 1234}}, 0, "", "sale-1");
    restart();
    EXPECT_EQ(app->data().students.find(studentId)->balance, 1234);
}

TEST_F(CounterOperationsTest, ASaleWhoseWriteFailsStandsAndIsWrittenLater) {
    addToBill(*app, pen());
    const fs::path blocker = block("counters.json");
    const SaleOutcome done = completeSale(*app, {Payment{PayMethod::cash, 1234}}, 0, "", "sale-1");
    EXPECT_TRUE(done.writeWarning);
    EXPECT_EQ(app->data().sales.size(), 1u);
    EXPECT_TRUE(app->openBill().lines.empty()) << "the sale happened: the bill is not offered again";
    EXPECT_TRUE(app->hasOwedWrites());

    // The folder must be gone before the retry, or the write would fail again.
    fs::remove(blocker);
    EXPECT_TRUE(app->retryOwedWrites());
    restart();
    EXPECT_EQ(app->data().sales.size(), 1u);
    EXPECT_EQ(*app->data().counters.find("sale"), 1) << "the number is never given out again";
}

TEST_F(CounterOperationsTest, HeldBillsSurviveARestartAndAFailedWriteIsReported) {
    addToBill(*app, pen());
    EXPECT_TRUE(holdBill(*app));
    restart();
    ASSERT_EQ(app->data().heldBills.size(), 1u);
    const std::string heldId = app->data().heldBills.front().id;
    EXPECT_TRUE(resumeHeldBill(*app, heldId));
    EXPECT_EQ(app->openBill().lines.size(), 1u);

    // Resuming took the bill off the held list, so holding it again brings the count back to 1,
    // not 2.
    block("held.json");
    EXPECT_THROW(holdBill(*app), WriteOwed);
    EXPECT_EQ(app->data().heldBills.size(), 1u) << "the change in memory stays";
    EXPECT_TRUE(app->hasOwedWrites());
}

TEST_F(CounterOperationsTest, ARefundAndAShiftAreWritten) {
    openShift(*app, 1000, "shift-1");
    addToBill(*app, pen());
    const Sale& sale = completeSale(*app, {Payment{PayMethod::cash, 2000}}, 0, "", "sale-1").sale;
    const SaleOutcome refund = applyRefund(*app, sale, {{0, 1}}, PayMethod::cash, true, "refund-1");
    EXPECT_FALSE(refund.writeWarning);
    moveCash(*app, -200, "bank");
    const ShiftSummary summary = closeShift(*app, 800);
    // The sale and its refund cancel out, which leaves 1000 - 200 = 800, the amount counted. The
    // refund is kept as a sale record of its own, hence two sales below.
    EXPECT_EQ(summary.expected, 1000 + 1234 - 1234 - 200);
    restart();
    EXPECT_EQ(app->data().sales.size(), 2u);
    EXPECT_EQ(pen().stock, 10);
    ASSERT_EQ(app->data().shifts.size(), 1u);
    EXPECT_EQ(app->data().shifts.front().counted, 800);
}

}  // namespace
}  // namespace tessaro
