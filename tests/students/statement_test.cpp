/*
 * Checks a student's account statement, the receipt numbers of payments and the labels printed on
 * both. A statement merges three sources, charges, customer entries and the account part of sales
 * and refunds, into lines with a running balance. The helpers only append records, so a test that
 * checks balances must set the student's balance to match the sum of those records. statementLines
 * gives the newest first, while statementRows gives the printed order, oldest first.
 */
#include "app/students/statement.h"

#include "tests/students/fees_fixture.h"

namespace tessaro {
namespace {

using test::SchoolFixture;

LocalTime at(int year, int month, int day, int hour = 9) {
    return LocalTime{year, month, day, hour};
}

class Statement : public SchoolFixture {
  protected:
    FeeCharge& addCharge(const std::string& studentId, const std::string& month, std::vector<FeeLine> lines,
                         const LocalTime& time) {
        data.charges.emplace_back(studentId, month, std::move(lines), time, "");
        return data.charges.back();
    }
    // The returned reference lets a test set refundOf afterwards; the sale has no item lines,
    // since the statement is checked on payments alone.
    Sale& addSale(const std::string& number, SaleKind kind, const LocalTime& time,
                  std::vector<Payment> payments, std::optional<std::string> customerId) {
        data.sales.emplace_back(number, kind, time, std::vector<SaleLine>{}, std::move(payments), customerId,
                                "", "", "", TaxMode::exclusive);
        return data.sales.back();
    }

    struct Row {
        std::string details;
        std::int64_t amount;
        std::int64_t balanceAfter;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rowsOf(const std::vector<StatementLine>& lines) {
        std::vector<Row> rows;
        for (const auto& l : lines) rows.push_back({l.details, l.amount, l.balanceAfter});
        return rows;
    }
};

TEST_F(Statement, RunningBalancesIncludeTheAccountPartOfSalesAndRefunds) {
    Student& ann = addStudent("Ann");
    // 5000 - 3000 + 1500 - 500 - 100 = 2900, the balance that the newest line must end on.
    ann.balance = 2900;
    addCharge(ann.id, "2025-01", {{"Tuition fee", 5000}}, at(2025, 1, 10));
    addEntry("customer", ann.id, 3000, at(2025, 1, 15));
    // Of the 1700 paid, 200 was cash and never touched the account, so the statement shows 1500.
    const Sale& first = addSale("S-000001", SaleKind::sale, at(2025, 1, 20),
                                {{PayMethod::cash, 200}, {PayMethod::credit, 1500}}, ann.id);
    addSale("S-000002", SaleKind::sale, at(2025, 1, 22), {{PayMethod::cash, 900}},
            ann.id);  // no account part
    addSale("R-000001", SaleKind::refund, at(2025, 1, 25), {{PayMethod::credit, 500}}, ann.id).refundOf =
        first.id;
    // The refund of a sale whose day is not in memory.
    addSale("R-000002", SaleKind::refund, at(2025, 1, 26), {{PayMethod::credit, 100}}, ann.id).refundOf =
        std::string("sale-of-an-unloaded-day");
    // Neither this sale nor the next is Ann's: one belongs to another customer and one has no
    // customer.
    addSale("S-000003", SaleKind::sale, at(2025, 2, 1), {{PayMethod::credit, 700}}, std::string("other"));
    addSale("S-000004", SaleKind::sale, at(2025, 2, 2), {{PayMethod::credit, 700}}, std::nullopt);
    addEntry("supplier", ann.id, 999, at(2025, 2, 3));  // a supplier entry never counts

    // Read from the bottom up, the balance goes 5000, 2000, 3500, 3000, 2900. A refund names the
    // sale it belongs to when that sale is found, and otherwise says it was for an older one.
    EXPECT_EQ(rowsOf(statementLines(data, ann)),
              (std::vector<Row>{
                  {"Refund for an older sale · \u2066R-000002\u2069", -100, 2900},
                  {"Refund for \u2066S-000001\u2069 · \u2066R-000001\u2069", -500, 3000},
                  {"Sale · \u2066S-000001\u2069", 1500, 3500},
                  {"Payment · Cash", -3000, 2000},
                  {"January 2025 · \u2068Tuition fee\u2069", 5000, 5000},
              }));
    EXPECT_EQ(balanceAfterPayment(data, ann, data.entries.front()), 2000);
    // The copy has the same id and fields, so only its address differs. balanceAfterPayment does
    // not take it for the stored entry and answers with the student's present balance, so callers
    // must pass the stored entry to get 2000.
    const AccountEntry elsewhere = data.entries.front();  // not among the entries in memory
    EXPECT_EQ(balanceAfterPayment(data, ann, elsewhere), 2900);
}

TEST_F(Statement, DetailsOfChargesAndPayments) {
    Student& ann = addStudent("Ann");
    addCharge(ann.id, "", {{"Exam fee", 700}, {"Lab fee", 300}}, at(2024, 3, 1));
    addCharge(ann.id, "2024-03", {{"Tuition fee", 2000}}, at(2024, 3, 2));
    addEntry("customer", ann.id, 1500, at(2024, 3, 3), PayMethod::card, "March fees");
    addEntry("customer", ann.id, 100, at(2024, 3, 4), PayMethod::mobile);
    // Newest first, so index 0 is the payment of 4 March and index 3 the charge of 1 March. A
    // charge without a month starts with its line names, and a payment without a note ends after
    // the method.
    const auto lines = statementLines(data, ann);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].details, "Payment · Mobile wallet");
    EXPECT_EQ(lines[1].details, "Payment · Card · \u2068March fees\u2069");
    // Lines point back at the stored record they came from, not at a copy.
    EXPECT_EQ(lines[1].entry, &data.entries.front());
    EXPECT_EQ(lines[2].details, "March 2024 · \u2068Tuition fee\u2069");
    EXPECT_EQ(lines[3].details, "\u2068Exam fee\u2069 · \u2068Lab fee\u2069");
    EXPECT_EQ(lines[3].charge, &data.charges.front());
    // One line for the whole charge, 700 + 300.
    EXPECT_EQ(lines[3].amount, 1000);
}

TEST_F(Statement, NoLinesWithoutChargesOrPayments) {
    const Student& ann = addStudent("Ann");
    EXPECT_TRUE(statementLines(data, ann).empty());
    EXPECT_TRUE(statementRows(data, ann).empty());
}

TEST_F(Statement, PrintedRowsAreTheNewestSixtyOldestFirst) {
    Student& ann = addStudent("Ann");
    // One charge a day, Fee 0 to Fee 74, so the newest sixty are Fee 15 to Fee 74.
    for (int i = 0; i < 75; ++i)
        addCharge(ann.id, "", {{"Fee " + std::to_string(i), 100}}, at(2024, 1, 1).addDays(i));
    ann.balance = 7500;
    const auto rows = statementRows(data, ann);
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows.front().details, "\u2068Fee 15\u2069");
    // The fifteen charges cut off still count towards the balance: Fee 0 to Fee 15 are 16 charges
    // of 100.
    EXPECT_EQ(rows.front().balanceAfter, 1600);
    EXPECT_EQ(rows.back().details, "\u2068Fee 74\u2069");
    EXPECT_EQ(rows.back().balanceAfter, ann.balance);
}

TEST_F(Statement, LatestFeeMonthsSkipSingleCharges) {
    Student& ann = addStudent("Ann");
    addCharge(ann.id, "2025-01", {{"T", 1}}, at(2025, 1, 1));
    addCharge(ann.id, "2025-02", {{"T", 1}}, at(2025, 2, 1));
    addCharge(ann.id, "2025-03", {{"T", 1}}, at(2025, 3, 1));
    addCharge(ann.id, "", {{"Trip", 1}}, at(2025, 3, 5));
    addCharge("other", "2025-04", {{"T", 1}}, at(2025, 4, 1));
    // The newest month comes first. The trip has no month and the April charge is another
    // student's, so neither appears. The optional last argument limits how many months are
    // returned.
    EXPECT_EQ(latestFeeMonths(data, ann.id), (std::vector<std::string>{"2025-03", "2025-02", "2025-01"}));
    EXPECT_EQ(latestFeeMonths(data, ann.id, 1), (std::vector<std::string>{"2025-03"}));
}

class ReceiptNumber : public SchoolFixture {};

TEST_F(ReceiptNumber, PositionAmongTheYearsCustomerEntriesInStoredOrder) {
    // Earliest of the year but not a customer entry, so it takes no number and the next entry is
    // still 0001.
    addEntry("supplier", "s1", 100, at(2024, 1, 2));
    // These references are read after more entries are added, so the container must keep its
    // elements in place as it grows.
    const AccountEntry& first = addEntry("customer", "a", 100, at(2024, 1, 5));
    const AccountEntry& second = addEntry("customer", "b", 100, at(2024, 3, 1));
    // Two payments at the same moment keep the order in which they were stored.
    const AccountEntry& third = addEntry("customer", "a", 100, at(2024, 5, 5));
    const AccountEntry& fourth = addEntry("customer", "b", 100, at(2024, 5, 5));
    const AccountEntry& nextYear = addEntry("customer", "a", 100, at(2025, 1, 1));
    struct Case {
        const AccountEntry* entry;
        const char* expected;
    };
    // The number is worked out from the entry's position and not handed out, so asking twice gives
    // the same answer. Numbering starts again at 0001 with the new year.
    for (const Case c :
         {Case{&first, "F-2024-0001"}, Case{&second, "F-2024-0002"}, Case{&third, "F-2024-0003"},
          Case{&fourth, "F-2024-0004"}, Case{&nextYear, "F-2025-0001"}}) {
        EXPECT_EQ(feeReceiptNumber(data, *c.entry), c.expected);
        EXPECT_EQ(feeReceiptNumber(data, *c.entry), c.expected) << "the same number every time";
    }
    AccountEntry copy = second;
    // Unlike balanceAfterPayment, this finds the entry by its id, so a copy gets the number of the
    // stored one. Under an unknown id it gets the count for that year plus one, 4 + 1.
    EXPECT_EQ(feeReceiptNumber(data, copy), "F-2024-0002");
    copy.id = "elsewhere";
    EXPECT_EQ(feeReceiptNumber(data, copy),
              "F-2024-0005");  // not in memory: the next number, never a used one
}

TEST_F(ReceiptNumber, GrowsPastFourDigits) {
    for (int i = 0; i < 10000; ++i) addEntry("customer", "a", 1, at(2024, 6, 1));
    // Four digits is the least width, not a limit: the 10000th number is written in full. With
    // equal times the stored position alone decides, so index 6 is number 7.
    EXPECT_EQ(feeReceiptNumber(data, data.entries.back()), "F-2024-10000");
    EXPECT_EQ(feeReceiptNumber(data, *std::next(data.entries.begin(), 6)), "F-2024-0007");
}

TEST(DocumentLabels, ClosingRowsAndMethods) {
    struct Case {
        std::int64_t balance;
        const char* receipt;
        const char* statement;
        const char* collect;
    };
    // The three labels agree below zero and differ at exactly zero, where each document has its
    // own wording; 1 is the smallest balance that is due.
    for (const Case c : {Case{-500, "Paid in advance", "Paid in advance", "Paid in advance"},
                         Case{0, "Balance", "Balance due", "Nothing due"},
                         Case{1, "Balance still due", "Balance due", "Balance due"}}) {
        EXPECT_EQ(receiptBalanceLabel(c.balance), c.receipt);
        EXPECT_EQ(statementBalanceLabel(c.balance), c.statement);
        EXPECT_EQ(collectBalanceLabel(c.balance), c.collect);
    }
    std::vector<std::string_view> labels;
    // Also fixes the order of kPayMethods, since the labels are compared as a list.
    for (PayMethod m : kPayMethods) labels.push_back(payMethodLabel(m));
    EXPECT_EQ(labels,
              (std::vector<std::string_view>{"Cash", "Card", "Mobile wallet", "Client account", "Other"}));
}

TEST(DocumentLabels, StatementFileBaseIsTheNumberOrTheName) {
    Student ann("Ann Lee");
    // A new student has no number yet, so the name is used until one is set.
    EXPECT_EQ(feeStatementFileBase(ann), "Ann Lee Fee statement");
    ann.number = "S-000004";
    EXPECT_EQ(feeStatementFileBase(ann), "S-000004 Fee statement");
}

}  // namespace
}  // namespace tessaro
