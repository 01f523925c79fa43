/*
 * Rings bills up through checkout() on an in-memory till and checks what it returns, stores and
 * refuses. The till tests fill the fixture's open bill, pay it, then read the sale and the shared
 * data set: sales, stock moves, the sale counter, stock and student balances. The other tests call
 * topSellerId, saleDocuments and quickCashAmounts without a till. Amounts are whole minor units,
 * so 1234 stands for 12.34.
 */
#include "app/counter/checkout.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/data/checked_money.h"
#include "counter_fixture.h"

namespace tessaro {
namespace {

using test::TillFixture;

using test::kMaxAmount;
using test::refusal;

Payment cash(std::int64_t amount) {
    return Payment{PayMethod::cash, amount};
}
Payment card(std::int64_t amount) {
    return Payment{PayMethod::card, amount};
}
// A payment on the student's account has the method credit. It needs a bill whose customer is
// still stored, because the amount goes onto that student's balance.
Payment account(std::int64_t amount) {
    return Payment{PayMethod::credit, amount};
}

class CheckoutTest : public TillFixture {
  protected:
    // The sale id defaults to one fixed value, and checkout answers an id it has already stored
    // with the earlier sale. A test that wants a second sale must pass another id or clear
    // data.sales first.
    const Sale& pay(const std::vector<Payment>& payments, std::int64_t tip = 0,
                    const std::string& tipStaff = "", const std::string& saleId = "sale-1") {
        return checkout(service, bill, payments, tip, tipStaff, saleId);
    }
};

// Payments as typed in the dialog against a due of 12.34, and what the sale keeps.
TEST_F(CheckoutTest, NormalisesPaymentsSoThatTheStoredCashIsWhatStaysInTheDrawer) {
    struct Case {
        const char* name;
        std::vector<Payment> given;
        std::vector<Payment> stored;
        std::int64_t change;
    };
    // Card payments count against the due first and cash fills the rest. With card 1000 and cash
    // 5000 against 1234, cash has to cover 234, so 234 is stored and 5000 - 234 = 4766 is change.
    // When the card covers everything, no cash entry is kept and the full 300 comes back.
    const std::vector<Case> cases = {
        {"exact cash", {cash(1234)}, {cash(1234)}, 0},
        {"cash with change", {cash(5000)}, {cash(1234)}, 3766},
        {"card then cash: cash first", {card(1000), cash(5000)}, {cash(234), card(1000)}, 4766},
        {"two cash payments become one", {cash(500), cash(734)}, {cash(1234)}, 0},
        {"zero and negative payments dropped", {cash(0), card(-5), card(1234)}, {card(1234)}, 0},
        {"cash all given back as change", {card(1234), cash(300)}, {card(1234)}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the default sale id, so a sale left from the case before would come back
        // as a retry. Clearing the lines keeps the due at 1234 instead of adding a notebook per
        // case.
        data.sales.clear();
        bill.lines.clear();
        addLine(addItem("Notebook", 1234), 1);
        const Sale& sale = pay(c.given);
        EXPECT_EQ(sale.payments, c.stored);
        EXPECT_EQ(sale.change, c.change);
        EXPECT_EQ(sale.total(), 1234);
    }
}

TEST_F(CheckoutTest, RefusesBeforeChangingAnything) {
    Product& pen = addItem("Pen", 1234, 10.0);
    Student& ali = addStudent("Ali", 100);
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::vector<Payment> payments;
        std::int64_t tip;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"negative tip", [&] { addLine(pen, 1); }, {cash(5000)}, -1, "The tip cannot be negative."},
        {"empty bill", [] {}, {cash(5000)}, 0, "Add at least one product."},
        {"zero quantity", [&] { addLine(pen, 0); }, {cash(5000)}, 0, "Quantities must be more than zero."},
        {"negative price", [&] { addLine(pen, 1, -1); }, {cash(5000)}, 0, "Prices cannot be negative."},
        {"lines in order: first line's price before second line's quantity",
         [&] {
             // Both lines are wrong in different ways. The answer names the price, so checkout
             // finishes one line before it looks at the next.
             addLine(pen, 1, -1);
             addLine(pen, 0);
         },
         {cash(5000)},
         0,
         "Prices cannot be negative."},
        {"one line: quantity before price",
         [&] { addLine(pen, 0, -1); },
         {cash(5000)},
         0,
         "Quantities must be more than zero."},
        {"short", [&] { addLine(pen, 1); }, {cash(1000)}, 0, "Payment is short by \u2066$2.34\u2069."},
        {"short by the tip",
         [&] { addLine(pen, 1); },
         {cash(1234)},
         100,
         "Payment is short by \u2066$1.00\u2069."},
        {"only non-positive payments",
         [&] { addLine(pen, 1); },
         {cash(0), card(-1234)},
         0,
         "Payment is short by \u2066$12.34\u2069."},
        {"card over the due",
         [&] { addLine(pen, 1); },
         {card(2000)},
         0,
         "Only cash can be more than the total (to give change)."},
        {"account without a student",
         [&] { addLine(pen, 1); },
         {account(1234)},
         0,
         "Choose a student to put this on their account."},
        {"account of a student no longer in the data set",
         [&] {
             addLine(pen, 1);
             // This student is not stored in data.students, so the bill has a customer set but no
             // account to charge.
             Student gone("Gone");
             bill.customer = gone;
         },
         {account(1234)},
         0,
         "Choose a student to put this on their account."},
        {"a total past 64 bits",
         [&] {
             // Either line fits in 64 bits by itself; it is their sum that does not.
             addLine(pen, 1, kMaxAmount);
             addLine(pen, 1, kMaxAmount);
         },
         {cash(kMaxAmount)},
         0,
         "This amount is too large."},
        {"the student's balance would pass 64 bits",
         [&] {
             addLine(pen, 1);
             // Leaves room for 10 more while the payment would add 1234. The overflow has to be
             // found before the sale is stored or stock lowered, as the checks below expect both
             // untouched.
             ali.balance = kMaxAmount - 10;
             bill.customer = ali;
         },
         {account(1234)},
         0,
         "This amount is too large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bill = Bill(clock);
        ali.balance = 100;
        c.setUp();
        // Read after setUp, which may itself set the balance, so the comparison shows just what
        // checkout did.
        const std::int64_t balanceBefore = ali.balance;
        EXPECT_EQ(refusal([&] { pay(c.payments, c.tip); }), c.expected);
        EXPECT_TRUE(data.sales.empty());
        EXPECT_TRUE(data.moves.empty());
        EXPECT_EQ(*data.counters.find("sale"), 0) << "a refused sale draws no number";
        EXPECT_EQ(pen.stock, 10.0);
        EXPECT_EQ(ali.balance, balanceBefore);
        EXPECT_TRUE(service.takeTouched().empty()) << "a refused sale names no document";
    }
}

TEST_F(CheckoutTest, RecordsTheSaleWithItsNumberStudentAndSettings) {
    data.settings.cashierName = "Rosa";
    data.settings.taxMode = TaxMode::inclusive;
    Student& ali = addStudent("Ali");
    bill.customer = ali;
    bill.note = "for the trip";
    addLine(addItem("Badge", 500), 2);

    const Sale& first = pay({cash(1000)}, 0, "", "s1");
    EXPECT_EQ(first.id, "s1");
    // Its documents are named together, for one commit.
    auto sortedNames = [](const DocRefs& refs) {
        // Sorted because the test asks for the same names, not the same order. A name listed twice
        // on one side would still show as a difference.
        std::vector<std::string> names;
        for (const DocRef& r : refs) names.push_back(r.docName());
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(sortedNames(service.takeTouched()), sortedNames(saleDocuments(first)));
    EXPECT_EQ(first.number, "S-000001");
    EXPECT_EQ(first.kind, SaleKind::sale);
    EXPECT_EQ(first.time, clock);
    EXPECT_EQ(first.customerId, ali.id);
    EXPECT_EQ(first.customerName, "Ali");
    EXPECT_EQ(first.cashier, "Rosa");
    EXPECT_EQ(first.note, "for the trip");
    EXPECT_EQ(first.taxMode, TaxMode::inclusive);
    EXPECT_FALSE(first.refundOf);
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines[0].gross, 1000);
    EXPECT_EQ(ali.balance, 0) << "a sale with a student but not on account leaves the balance";

    // The bill keeps its line after a checkout, so the second sale needs no new one, just its own
    // id.
    bill.customer.reset();
    EXPECT_EQ(pay({cash(1000)}, 0, "", "s2").number, "S-000002");
    EXPECT_FALSE(data.sales.back().customerId);
    EXPECT_EQ(data.sales.size(), 2u);
}

TEST_F(CheckoutTest, ARetryWithTheSameSaleIdRingsNothingTwice) {
    Product& pen = addItem("Pen", 1234, 5.0);
    addLine(pen, 1);
    const Sale& first = pay({cash(5000)});
    const Sale& again = pay({cash(5000)});
    // Comparing addresses shows that the retry returns the stored sale itself, not an equal copy.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(data.sales.size(), 1u);
    EXPECT_EQ(data.moves.size(), 1u);
    EXPECT_EQ(pen.stock, 4.0);
    EXPECT_EQ(*data.counters.find("sale"), 1);
}

TEST_F(CheckoutTest, LowersStockToThreeDecimalsWithAMovePerTrackedLine) {
    data.settings.cashierName = "Rosa";
    Product& rice = addItem("Rice", 100, 0.3, 40);
    rice.unit = "kg";
    Product& lesson = addItem("Lesson", 1000);  // tracks no stock
    Product& chalk = addItem("Chalk", 10, 0.0);
    // Not put into data.products, yet marked as tracking stock, so the missing move comes from the
    // item being gone and not from the flag.
    Product deleted("Old badge", 50);
    deleted.trackStock = true;
    addLine(rice, 0.1);
    addLine(lesson, 1);
    addLine(chalk, 2);
    bill.lines.push_back(BillLine{deleted, 1, 50, {}, "", ""});
    rice.cost = 45;  // the move takes the cost as stored now, not as on the bill's copy

    const Sale& sale = pay({cash(5000)});
    // Plain double subtraction gives 0.19999999999999998 and EXPECT_EQ compares doubles exactly,
    // so the new stock has to be rounded before it is stored.
    EXPECT_EQ(rice.stock, 0.2) << "0.3 - 0.1 is exactly 0.2";
    EXPECT_EQ(chalk.stock, -2.0) << "stock may go below 0";
    ASSERT_EQ(data.moves.size(), 2u);
    const StockMove& move = data.moves.front();
    EXPECT_EQ(move.productId, rice.id);
    EXPECT_EQ(move.productName, "Rice");
    EXPECT_EQ(move.delta, -0.1);
    EXPECT_EQ(move.reason, MoveReason::sale);
    EXPECT_EQ(move.time, clock);
    EXPECT_EQ(move.ref, sale.number);
    EXPECT_EQ(move.unitCost, 45);
    EXPECT_EQ(data.moves.back().productId, chalk.id);
    EXPECT_EQ(sale.lines.size(), 4u) << "a deleted item is still sold";
}

TEST_F(CheckoutTest, PutsTheAccountPartOnTheStudentsBalance) {
    Student& ali = addStudent("Ali", 500);
    bill.customer = ali;
    addLine(addItem("Uniform", 2000), 1);
    const Sale& sale = pay({account(1234), cash(766)});
    // Just the account part reaches the balance: 500 + 1234 = 1734. The cash of 766 settles the
    // rest of the 2000.
    EXPECT_EQ(ali.balance, 1734);
    EXPECT_EQ(sale.payments, (std::vector<Payment>{cash(766), account(1234)}));
}

TEST_F(CheckoutTest, TheTipGoesToTheGivenStaffOrTheTopSeller) {
    Product& pen = addItem("Pen", 1000);
    struct Case {
        const char* name;
        std::int64_t tip;
        std::string given;
        std::string expected;
    };
    // Seller a has 1 x 1000 and b has 2 x 1000, so b gets the tip when no staff is given. Without
    // a tip the given t1 is dropped.
    const std::vector<Case> cases = {
        {"no tip: no tip staff", 0, "t1", ""},
        {"given staff", 100, "t1", "t1"},
        {"top seller", 100, "", "b"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bill = Bill(clock);
        bill.lines.push_back(BillLine{pen, 1, 1000, {}, "a", "A"});
        bill.lines.push_back(BillLine{pen, 2, 1000, {}, "b", "B"});
        // A new id per case keeps checkout from taking the later cases for retries of the first.
        const Sale& sale = pay({cash(5000)}, c.tip, c.given, "tip-" + std::to_string(n++));
        EXPECT_EQ(sale.tip, c.tip);
        EXPECT_EQ(sale.tipStaffId, c.expected);
        EXPECT_EQ(sale.change, 5000 - 3000 - c.tip);
    }
}

TEST(TopSellerIdTest, PicksTheLargestSumAndTheFirstSellerOnATie) {
    auto line = [](const char* staff, std::int64_t total) {
        SaleLine l;
        l.staffId = staff;
        l.total = total;
        return l;
    };
    struct Case {
        const char* name;
        std::vector<SaleLine> lines;
        std::string expected;
    };
    // Totals are summed per seller before they are compared: a has 300 + 200 = 500 and beats b's
    // single 400. The tie lists b before a to tell first seen from alphabetical order. In the last
    // case a's sum is twice the 64-bit maximum; if it wrapped it would turn negative and b would
    // win.
    const std::vector<Case> cases = {
        {"no lines", {}, ""},
        {"no seller", {line("", 500)}, ""},
        {"sums per seller", {line("a", 300), line("b", 400), line("a", 200)}, "a"},
        {"tie: first seen wins", {line("b", 300), line("a", 300)}, "b"},
        {"unnamed lines do not count", {line("", 900), line("c", 1)}, "c"},
        {"sums past 64 bits", {line("a", kMaxAmount), line("a", kMaxAmount), line("b", kMaxAmount)}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(topSellerId(c.lines), c.expected);
    }
}

TEST(SaleDocumentsTest, NamesEveryDocumentOfTheSaleOnce) {
    const LocalTime t{2025, 3, 14, 9, 30};
    Sale sale("S-000001", SaleKind::sale, t, {}, {}, std::nullopt, "", "", "", TaxMode::exclusive);
    auto names = [](const DocRefs& refs) {
        std::vector<std::string> n;
        for (const DocRef& r : refs) n.push_back(r.docName());
        return n;
    };
    // The sale document is named by day and the moves document by month, both from the sale's
    // time. The order counts here, as the names are compared unsorted.
    const std::vector<std::string> withoutStudent{"sales-2025-03-14.json", "counters.json", "products.json",
                                                  "moves-2025-03.json"};
    EXPECT_EQ(names(saleDocuments(sale)), withoutStudent);
    sale.customerId = "st1";
    std::vector<std::string> withStudent = withoutStudent;
    withStudent.push_back("customers.json");
    EXPECT_EQ(names(saleDocuments(sale)), withStudent);
}

TEST(QuickCashAmountsTest, RoundsUpToWholeNotesWithoutRepeats) {
    struct Case {
        const char* name;
        std::int64_t remaining;
        std::int64_t factor;
        std::vector<std::int64_t> expected;
    };
    // The due comes first, then the due rounded up to notes times the factor. For 1234 the 5 gives
    // 1500, the 10 and 20 both give 2000, and the 50 gives 5000. The repeat is dropped and the
    // list ends at four entries, before 10000. Near the maximum the next multiple of 5 no longer
    // fits.
    const std::vector<Case> cases = {
        {"12.34", 1234, 100, {1234, 1500, 2000, 5000}},
        {"20.00: the 5, 10 and 20 candidates equal the due", 2000, 100, {2000, 5000, 10000}},
        {"no decimals", 37, 1, {37, 40, 50, 100}},
        {"nothing due", 0, 100, {}},
        {"less than a minor unit", -5, 100, {}},
        {"near the top of the range: candidates that do not fit are left out",
         kMaxAmount - 1,
         1,
         {kMaxAmount - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quickCashAmounts(c.remaining, c.factor), c.expected);
    }
}

}  // namespace
}  // namespace tessaro
