/*
 * Tests receiving a delivery and the supplier accounts it feeds. receiveStock takes lines, an
 * amount paid and perhaps a supplier; it updates cost and stock, records a move per line, and puts
 * the unpaid part on the supplier's balance, with an entry for what was paid. The sums,
 * averageCost and receiveLinesTotal, are tried on their own first, then the whole operation, then
 * saving and paying suppliers. Amounts are 64-bit whole numbers of minor units, and totals or
 * balances that do not fit are refused. A refused call must leave both the data and the list of
 * touched documents as they were.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "app/catalogue/receive_stock.h"
#include "app/catalogue/suppliers.h"
#include "app/data/data_service.h"
#include "tests/catalogue/items_fixture.h"
#include "tests/school/school_fixture.h"

namespace tessaro {
namespace {

using test::addItem;
using test::ItemSeed;
using test::refusalOf;

using test::fixedClock;
using test::kNow;

// A positive balance is what is owed to the supplier; a negative one is a credit.
Supplier& addSupplier(DataSet& data, const std::string& id, const std::string& name,
                      std::int64_t balance = 0) {
    Supplier s(name);
    s.id = id;
    s.balance = balance;
    return data.suppliers.put(id, s);
}

// The names of the documents the service was told were changed, and the journal emptied.
std::vector<std::string> touchedDocs(DataService& service) {
    std::vector<std::string> names;
    for (const DocRef& doc : service.takeTouched()) names.push_back(doc.docName());
    return names;
}

using Docs = std::vector<std::string>;

// The lookup is dereferenced without a check, so the item must already be in data.
ReceiveLine lineOf(const DataSet& data, const std::string& id, double quantity, std::int64_t unitCost) {
    return {*data.products.find(id), quantity, unitCost};
}

TEST(AverageCost, WeighsStockOnHandAgainstTheDelivery) {
    struct Case {
        const char* name;
        double stock;
        std::int64_t cost;
        double quantity;
        std::int64_t unitCost;
        std::int64_t expected;
    };
    // The result is (stock × cost + quantity × unit cost) / (stock + quantity), rounded to a whole
    // unit: (10 × 500 + 5 × 800) / 15 = 600, and (3 × 100 + 1 × 101) / 4 = 100.25 gives 100. With
    // stock at zero or below, the old cost of 999 carries no weight and the delivery's unit cost
    // is taken as it is.
    const Case cases[] = {
        {"ten at 500 and five at 800", 10, 500, 5, 800, 600},
        {"a quarter rounds down", 3, 100, 1, 101, 100},
        {"a half rounds away from zero", 1, 100, 1, 101, 101},
        {"no stock takes the unit cost", 0, 999, 4, 250, 250},
        {"negative stock counts as none", -3, 999, 5, 250, 250},
        {"a fraction of stock", 0.5, 100, 0.5, 200, 150},
        // 28.5 exactly; worked in long double it lands just below the half.
        {"a half held in decimals", 0.285, 100, 0.715, 0, 29},
        {"a received half in decimals", 0.715, 0, 0.285, 100, 29},
    };
    for (const auto& c : cases)
        EXPECT_EQ(averageCost(c.stock, c.cost, c.quantity, c.unitCost), c.expected) << c.name;
}

TEST(ReceiveLinesTotal, RoundsEachLineThenAdds) {
    DataSet data;
    addItem(data, {"a", "A"});
    EXPECT_EQ(receiveLinesTotal({lineOf(data, "a", 0.333, 100)}), 33);
    // 0.285 has no exact double, so the product has to be worked in decimals to reach the half and
    // round up to 29.
    EXPECT_EQ(receiveLinesTotal({lineOf(data, "a", 0.285, 100)}), 29);  // 28.5, as the till's cost of goods
    // Each line comes to 0.5 and rounds to 1, making 2. Adding before rounding would give 1.
    EXPECT_EQ(receiveLinesTotal({lineOf(data, "a", 0.005, 100), lineOf(data, "a", 0.005, 100)}), 2);
    EXPECT_EQ(receiveLinesTotal({}), 0);
    // Half of the largest value plus one is 2^62, so two such lines reach 2^63, one more than
    // fits. The check after it overflows within a single line.
    const std::int64_t big = std::numeric_limits<std::int64_t>::max() / 2 + 1;
    EXPECT_EQ(refusalOf([&] {
                  receiveLinesTotal({lineOf(data, "a", 1, big), lineOf(data, "a", 1, big)});
              }),
              "This amount is too large.");
    EXPECT_EQ(refusalOf([&] { receiveLinesTotal({lineOf(data, "a", 1e9, big)}); }),
              "This amount is too large.");
}

TEST(ReceiveStock, AveragesCostRaisesStockAndWritesOneMovePerLine) {
    DataSet data;
    addItem(data, {"book", "Book", false, 10, {}, true, true, 500});
    addItem(data, {"pen", "Pen", false, -3, {}, true, true, 40});
    addItem(data, {"fee", "Bus fee", true, 0, {}, false, true, 0});
    DataService service(data, fixedClock());

    // Two lines name the book, with the pen between them, so the second has to start from the
    // stock and cost that the first has left.
    const auto total = receiveStock(service,
                                    {lineOf(data, "book", 5, 800), lineOf(data, "pen", 5, 60),
                                     lineOf(data, "book", 15, 300), lineOf(data, "fee", 2, 700)},
                                    0, "", std::nullopt);
    // Paid 0 without a supplier is allowed: only a part paid needs one.
    EXPECT_EQ(total, 4000 + 300 + 4500 + 1400);

    const Product& book = *data.products.find("book");
    // The second line averages with what the first left: 15 at 600, then 15 at 300.
    EXPECT_EQ(book.cost, 450);
    EXPECT_DOUBLE_EQ(book.stock, 30);
    // The pen started at -3. The 5 received leave 2 on hand, but the average counts the shortage
    // as no stock and takes the delivery's 60.
    const Product& pen = *data.products.find("pen");
    EXPECT_EQ(pen.cost, 60);
    EXPECT_DOUBLE_EQ(pen.stock, 2);
    const Product& fee = *data.products.find("fee");
    EXPECT_EQ(fee.cost, 700);  // untracked: the cost moves, the stock does not
    EXPECT_DOUBLE_EQ(fee.stock, 0);

    // There is one move per line and not per item, so the book has two. The untracked fee item
    // gets a move as well, although its stock stays at 0.
    ASSERT_EQ(data.moves.size(), 4u);
    const StockMove& first = data.moves.front();
    EXPECT_EQ(first.productId, "book");
    EXPECT_EQ(first.productName, "Book");
    EXPECT_DOUBLE_EQ(first.delta, 5);
    EXPECT_EQ(first.reason, MoveReason::receive);
    EXPECT_EQ(first.time, kNow);
    // No reference was given, so one is made from the day on the clock.
    EXPECT_EQ(first.ref, "Receive 2024-05-20");
    EXPECT_EQ(first.note, "");
    EXPECT_EQ(first.unitCost, 800);
    EXPECT_EQ(data.moves.back().productId, "fee");
    // Without a supplier there is no account entry, and neither the suppliers nor the entries
    // document is touched.
    EXPECT_TRUE(data.entries.empty());
    EXPECT_EQ(touchedDocs(service), (Docs{"products.json", "moves-2024-05.json"}));
}

TEST(ReceiveStock, SplitsPaidAndOwedWithASupplier) {
    struct Case {
        const char* name;
        std::int64_t paid;
        std::int64_t balanceAfter;
        bool entry;
    };
    // The delivery is 4 × 250 = 1000 and the supplier is already owed 250. Paying 400 adds the
    // other 600, making 850; paying all of it leaves the 250 as it was.
    const Case cases[] = {
        {"nothing paid: all owed, no entry", 0, 250 + 1000, false},
        {"part paid", 400, 250 + 600, true},
        {"all paid: nothing more owed", 1000, 250, true},
    };
    for (const auto& c : cases) {
        DataSet data;
        addItem(data, {"book", "Book"});
        addSupplier(data, "sup", "Paper Co", 250);
        DataService service(data, fixedClock());
        EXPECT_EQ(receiveStock(service, {lineOf(data, "book", 4, 250)}, c.paid, "INV-7", "sup", "entry-1"),
                  1000)
            << c.name;
        EXPECT_EQ(data.suppliers.find("sup")->balance, c.balanceAfter) << c.name;
        EXPECT_EQ(data.moves.back().note, "Paper Co") << c.name;
        EXPECT_EQ(data.moves.back().ref, "INV-7") << c.name;
        // The entries document is listed even in the row that writes no entry: once a supplier is
        // named, the four documents are the same for nothing, part or all paid.
        EXPECT_EQ(touchedDocs(service),
                  (Docs{"products.json", "moves-2024-05.json", "suppliers.json", "entries-2024.json"}))
            << c.name;
        ASSERT_EQ(data.entries.size(), c.entry ? 1u : 0u) << c.name;
        if (!c.entry) continue;
        const AccountEntry& entry = data.entries.back();
        EXPECT_EQ(entry.id, "entry-1");
        EXPECT_EQ(entry.party, "supplier");
        EXPECT_EQ(entry.partyId, "sup");
        EXPECT_EQ(entry.partyName, "Paper Co");
        EXPECT_EQ(entry.amount, c.paid);
        EXPECT_EQ(entry.method, PayMethod::cash);
        EXPECT_EQ(entry.time, kNow);
        EXPECT_EQ(entry.note, "INV-7");
    }
}

TEST(ReceiveStock, EmptyReferenceNamesTheDayAlsoOnThePaymentEntry) {
    DataSet data;
    addItem(data, {"book", "Book"});
    addSupplier(data, "sup", "Paper Co");
    DataService service(data, fixedClock());
    // The line costs 1 × 100 and 100 is paid, so an entry exists whose note can be read.
    receiveStock(service, {lineOf(data, "book", 1, 100)}, 100, "", "sup");
    EXPECT_EQ(data.entries.back().note, "Receive 2024-05-20");
}

TEST(ReceiveStock, RefusesBeforeChangingAnything) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, std::int64_t>> lines;  // on the book
        std::int64_t paid;
        const char* supplier;  // its id, or none
        const char* refusal;
    };
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    // The rows on the paid amount have a total of 2 × 100 = 200, so 201 is one too many. The item
    // bound applies to the resulting stock as well: 10 on hand plus 1e9 passes it, though 1e9
    // alone does not. In the balance row the delivery itself fits, but the 10 already owed plus
    // the largest value less 5 overflows by 5.
    const Case cases[] = {
        {"no lines", {}, 0, nullptr, "Add at least one product."},
        {"zero quantity", {{0, 100}}, 0, nullptr, "Quantities must be more than zero."},
        {"negative quantity", {{-1, 100}}, 0, nullptr, "Quantities must be more than zero."},
        {"negative cost on the second line", {{1, 100}, {1, -1}}, 0, nullptr, "Cost cannot be negative."},
        {"the quantity check comes first", {{1, -1}, {0, 100}}, 0, nullptr, "Cost cannot be negative."},
        {"paid above the total", {{2, 100}}, 201, "sup", "Paid amount must be between zero and the total."},
        {"paid below zero", {{2, 100}}, -1, "sup", "Paid amount must be between zero and the total."},
        {"part paid without a supplier",
         {{2, 100}},
         50,
         nullptr,
         "Choose a supplier to record an unpaid balance."},
        {"a quantity past the item bound", {{2e9, 1}}, 0, nullptr, "This amount is too large."},
        {"stock past the item bound", {{1e9, 1}}, 0, nullptr, "This amount is too large."},
        {"a total past 64 bits", {{2, huge}}, 0, nullptr, "This amount is too large."},
        {"a balance past 64 bits", {{1, huge - 5}}, 0, "sup", "This amount is too large."},
        // Removed while the delivery was entered: the unpaid part would go on a record that is not kept.
        {"a supplier no longer in the data",
         {{2, 100}},
         0,
         "gone",
         "This supplier is no longer in the list. Choose the supplier again."},
    };
    for (const auto& c : cases) {
        DataSet data;
        addItem(data, {"book", "Book", false, 10, {}, true, true, 500});
        addSupplier(data, "sup", "Paper Co", 10);
        // The whole data is copied so that the product can be compared in full afterwards, not
        // just by its stock and cost.
        const DataSet before = data;
        DataService service(data, fixedClock());
        std::vector<ReceiveLine> lines;
        for (const auto& [quantity, cost] : c.lines) lines.push_back(lineOf(data, "book", quantity, cost));
        // A null pointer means that no supplier was chosen. That differs from an id that is no
        // longer in the data, which is refused even with nothing paid.
        const std::optional<std::string> supplier =
            c.supplier ? std::optional<std::string>(c.supplier) : std::nullopt;
        EXPECT_EQ(refusalOf([&] { receiveStock(service, lines, c.paid, "", supplier); }), c.refusal)
            << c.name;
        EXPECT_EQ(*data.products.find("book"), *before.products.find("book")) << c.name;
        EXPECT_EQ(data.suppliers.find("sup")->balance, 10) << c.name;
        EXPECT_TRUE(data.moves.empty()) << c.name;
        EXPECT_TRUE(data.entries.empty()) << c.name;
        // An empty list means that a refusal gives the caller no document to write.
        EXPECT_TRUE(service.touched().empty()) << c.name;
    }
}

TEST(PaidNowFrom, ReadsTheFieldOnlyWithASupplier) {
    // Without a supplier there is no account to owe on, so the field is not read and the full 1200
    // counts as paid. With one, a blank field means that nothing was paid.
    EXPECT_EQ(paidNowFrom("abc", false, 1200, kDefaultCurrency), 1200);
    EXPECT_EQ(paidNowFrom("", true, 1200, kDefaultCurrency), 0);
    EXPECT_EQ(paidNowFrom("  ", true, 1200, kDefaultCurrency), 0);
    EXPECT_EQ(paidNowFrom("4.50", true, 1200, kDefaultCurrency), 450);
    // 100000 is far above the total of 1200 and is still returned: the field is only read here,
    // and receiveStock checks the range.
    EXPECT_EQ(paidNowFrom("$1,000", true, 1200, kDefaultCurrency), 100000);
    // A slip of the keyboard must not put the whole delivery on the supplier's balance.
    EXPECT_EQ(refusalOf([] { paidNowFrom("4,5o", true, 1200, kDefaultCurrency); }), "Enter an amount.");
}

TEST(SaveSupplier, TrimsTheFieldsAndKeepsTheStoredBalance) {
    DataSet data;
    addSupplier(data, "a", "Alpha", 700);
    DataService service(data, fixedClock());

    Supplier edit = *data.suppliers.find("a");
    edit.name = "  Alpha Ltd ";
    edit.phone = "   ";
    edit.email = " a@x.org ";
    // The balance in the edit is ignored in favour of the stored 700, so an outdated copy cannot
    // alter what is owed.
    edit.balance = 0;
    const Supplier& saved = saveSupplier(service, edit);
    EXPECT_EQ(saved.name, "Alpha Ltd");
    EXPECT_EQ(saved.phone, "");
    EXPECT_EQ(saved.email, "a@x.org");
    EXPECT_EQ(saved.balance, 700);
    EXPECT_EQ(touchedDocs(service), (Docs{"suppliers.json"}));

    Supplier fresh("Beta");
    fresh.id = "b";
    saveSupplier(service, fresh);
    ASSERT_EQ(data.suppliers.size(), 2u);
    EXPECT_EQ(std::next(data.suppliers.begin())->first, "b");  // a new one goes last

    Supplier blank("   ");
    // Empties the list left by saving Beta, so that the last check sees just the refused save.
    touchedDocs(service);
    EXPECT_EQ(refusalOf([&] { saveSupplier(service, blank); }), "Enter a name.");
    EXPECT_EQ(data.suppliers.size(), 2u);
    EXPECT_TRUE(service.touched().empty());
}

TEST(PaySupplier, LowersTheBalanceAndRecordsACashEntry) {
    struct Case {
        const char* name;
        std::int64_t balance;
        std::int64_t amount;
        const char* refusal;
        std::int64_t balanceAfter;
    };
    // Paying more than is owed is allowed: 30 less 50 leaves -20, a credit. In the last row the
    // balance is one above the smallest 64-bit value, so taking 5 away would overflow; the payment
    // is refused and the balance stays.
    const Case cases[] = {
        {"part of what is owed", 300, 100, "", 200},
        {"more than is owed leaves a credit", 30, 50, "", -20},
        {"zero is refused", 30, 0, "Enter an amount more than zero.", 30},
        {"below zero is refused", 30, -5, "Enter an amount more than zero.", 30},
        {"a balance past 64 bits", std::numeric_limits<std::int64_t>::min() + 1, 5,
         "This amount is too large.", std::numeric_limits<std::int64_t>::min() + 1},
    };
    for (const auto& c : cases) {
        DataSet data;
        addSupplier(data, "s", "Ink House", c.balance);
        DataService service(data, fixedClock());
        EXPECT_EQ(refusalOf([&] { paySupplier(service, "s", c.amount, "pay-1"); }), c.refusal) << c.name;
        EXPECT_EQ(data.suppliers.find("s")->balance, c.balanceAfter) << c.name;
        ASSERT_EQ(data.entries.size(), *c.refusal == '\0' ? 1u : 0u) << c.name;
        // A payment touches the supplier and the entries of the year; a refused one touches
        // nothing.
        const Docs paid = data.entries.empty() ? Docs{} : Docs{"suppliers.json", "entries-2024.json"};
        EXPECT_EQ(touchedDocs(service), paid) << c.name;
        // back() needs an entry to read, so the refused rows end here.
        if (data.entries.empty()) continue;
        const AccountEntry& entry = data.entries.back();
        EXPECT_EQ(entry.id, "pay-1");
        EXPECT_EQ(entry.party, "supplier");
        EXPECT_EQ(entry.partyId, "s");
        EXPECT_EQ(entry.partyName, "Ink House");
        EXPECT_EQ(entry.amount, c.amount);
        EXPECT_EQ(entry.method, PayMethod::cash);
        EXPECT_EQ(entry.time, kNow);
        EXPECT_EQ(entry.note, "");
    }
}

TEST(PaySupplier, ARetriedPaymentPaysOnce) {
    DataSet data;
    addSupplier(data, "s", "Ink House", 300);
    DataService service(data, fixedClock());
    paySupplier(service, "s", 100, "pay-1");
    // Clears the names from the first payment, so the final check shows what the retry alone has
    // touched.
    touchedDocs(service);
    // The same entry id marks this as the same payment, so the balance goes from 300 to 200 once
    // and not on to 100. A further real payment therefore needs an id of its own.
    paySupplier(service, "s", 100, "pay-1");
    EXPECT_EQ(data.suppliers.find("s")->balance, 200);
    EXPECT_EQ(data.entries.size(), 1u);
    // The retry writes both documents again.
    EXPECT_EQ(touchedDocs(service), (Docs{"suppliers.json", "entries-2024.json"}));
}

TEST(SuppliersScreenRules, SortsByLowerCaseNameAndSumsWhatIsOwed) {
    DataSet data;
    addSupplier(data, "1", "beta", 1);
    addSupplier(data, "2", "Alpha", 0);
    addSupplier(data, "3", "Ćamp", -40);
    addSupplier(data, "4", "alpha two", 250);
    std::vector<std::string> names;
    for (const Supplier* s : suppliersByName(data)) names.push_back(s->name);
    // Upper and lower case sort together. Ćamp comes after beta, since its first letter is not
    // treated as a C.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha two", "beta", "Ćamp"}));
    // 1 + 0 + 250: the credit of 40 is left out and does not lower the sum.
    EXPECT_EQ(owedToSuppliers(data), 251);

    DataSet none;
    addSupplier(none, "1", "A", 0);
    addSupplier(none, "2", "B", -5);
    // With nobody owed anything the result is 0, not the -5 of the credit.
    EXPECT_EQ(owedToSuppliers(none), 0);

    Supplier s("X");
    s.balance = 1234;
    // The payment field starts with the amount owed. A credit leaves nothing to pay, so the field
    // then starts blank.
    EXPECT_EQ(paymentPrefill(s, kDefaultCurrency), "12.34");
    s.balance = -20;
    EXPECT_EQ(paymentPrefill(s, kDefaultCurrency), "");
    // Phone and email are each wrapped in left-to-right isolates, and the dot between them appears
    // when both are given.
    s.phone = "0700";
    EXPECT_EQ(supplierSubtitle(s),
              "\u2066"
              "0700\u2069");
    s.email = "x@y.z";
    EXPECT_EQ(supplierSubtitle(s),
              "\u2066"
              "0700\u2069 · \u2066x@y.z\u2069");
    s.phone = "";
    EXPECT_EQ(supplierSubtitle(s), "\u2066x@y.z\u2069");
}

}  // namespace
}  // namespace tessaro
