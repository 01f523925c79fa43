/*
 * Moves bills between the till's open bill and the held list, and checks both sides after each
 * step. holdBill and resumeHeldBill change the caller's bill in place as well as data.heldBills,
 * while deleteHeldBill works on the list by id. Their result tells whether anything was done, and
 * a refused hold touches no document.
 */
#include "app/counter/held_bills.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "counter_fixture.h"

namespace tessaro {
namespace {

class HeldBillsTest : public test::TillFixture {
  protected:
    // Keeps the order of the list, because the tests also check where a swapped bill lands.
    std::vector<std::string> heldIds() const {
        std::vector<std::string> ids;
        for (const Bill& b : data.heldBills) ids.push_back(b.id);
        return ids;
    }
};

TEST_F(HeldBillsTest, HoldingKeepsTheWholeBillAndStartsAnEmptyOne) {
    Student& ali = addStudent("Ali");
    addLine(addItem("Pen", 100), 2);
    bill.customer = ali;
    bill.discount = Discount{10, 0};
    // A copy, because holdBill replaces the open bill with a new one that has another id.
    const Bill held = bill;

    EXPECT_TRUE(holdBill(service, bill));
    ASSERT_EQ(data.heldBills.size(), 1u);
    EXPECT_EQ(data.heldBills.front(), held);
    EXPECT_TRUE(bill.lines.empty());
    EXPECT_FALSE(bill.customer);
    EXPECT_NE(bill.id, held.id);
    // Taking the touched documents also empties the record, so the later check sees just what the
    // refused hold did.
    ASSERT_EQ(service.takeTouched().size(), 1u);

    const Bill empty = bill;
    EXPECT_FALSE(holdBill(service, bill)) << "an empty bill is not held";
    EXPECT_EQ(bill, empty);
    EXPECT_TRUE(service.takeTouched().empty());
    EXPECT_EQ(data.heldBills.size(), 1u);
}

TEST_F(HeldBillsTest, ResumingSwapsWithAnOpenBillThatHasLinesAndDropsAnEmptyOne) {
    Product& pen = addItem("Pen", 100);
    addLine(pen, 1);
    const Bill first = bill;
    holdBill(service, bill);
    // The line goes onto the new bill that holdBill left open, so the second held bill has an id
    // of its own.
    addLine(pen, 3);
    const Bill second = bill;
    holdBill(service, bill);
    ASSERT_EQ(heldIds(), (std::vector<std::string>{first.id, second.id}));

    // The open bill has lines: it goes to the end of the held list.
    addLine(pen, 5);
    const Bill open = bill;
    EXPECT_TRUE(resumeHeldBill(service, bill, first.id));
    EXPECT_EQ(bill, first);
    EXPECT_EQ(heldIds(), (std::vector<std::string>{second.id, open.id}));

    // The open bill is empty: it is simply replaced.
    bill = Bill(clock);
    EXPECT_TRUE(resumeHeldBill(service, bill, second.id));
    EXPECT_EQ(bill, second);
    EXPECT_EQ(heldIds(), (std::vector<std::string>{open.id}));

    EXPECT_FALSE(resumeHeldBill(service, bill, "no-such-bill"));
    EXPECT_EQ(bill, second);
}

TEST_F(HeldBillsTest, DeletingRemovesOnlyThatBill) {
    Product& pen = addItem("Pen", 100);
    addLine(pen, 1);
    const Bill first = bill;
    holdBill(service, bill);
    addLine(pen, 2);
    holdBill(service, bill);
    // The newest held bill is last, so this removes the one with quantity 2 and leaves the first.
    EXPECT_TRUE(deleteHeldBill(service, data.heldBills.back().id));
    EXPECT_EQ(heldIds(), (std::vector<std::string>{first.id}));
    EXPECT_FALSE(deleteHeldBill(service, "no-such-bill"));
    EXPECT_TRUE(deleteHeldBill(service, first.id));
    EXPECT_TRUE(data.heldBills.empty());
}

}  // namespace
}  // namespace tessaro
