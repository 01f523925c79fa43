/*
 * Checks what a shift does with the drawer's cash: opening with a float, moving money, closing
 * with a count, and the summary that says how much should be there. The `service` reads the same
 * `data` and `clock` that the tests change by hand, so a test puts records at chosen instants,
 * moves the clock and asks for the figures. A plain walk over the lists gives the reference for
 * the summary while those lists change. Refused calls are checked by their message and by what
 * they leave untouched.
 */
#include "app/counter/shifts.h"

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "counter_fixture.h"

namespace tessaro {
namespace {

using test::refusal;

// Adds records straight to `data`, past the service, so that they can have times the clock never
// showed, such as one before the opening. The summary has to find them in the lists by itself.
class ShiftTest : public test::TillFixture {
  protected:
    // Only kind, time and payments matter to these tests; the other texts and lists stay empty.
    void addSale(const LocalTime& time, std::vector<Payment> payments, SaleKind kind = SaleKind::sale) {
        data.sales.push_back(Sale(kind == SaleKind::sale ? "S" : "R", kind, time, {}, std::move(payments),
                                  std::nullopt, "", "", "", TaxMode::exclusive));
    }
    // The party decides the side: a customer's entry is money in, a supplier's is money out, and
    // the tests give a positive `amount` for both.
    void addEntry(const LocalTime& time, std::string_view party, std::int64_t amount, PayMethod method) {
        AccountEntry e;
        e.party = std::string(party);
        e.amount = amount;
        e.method = method;
        e.time = time;
        data.entries.push_back(e);
    }
};

TEST_F(ShiftTest, TheSummaryCountsTheCashOfTheWindowWithBothEnds) {
    const LocalTime opened = clock;
    // The window starts at the clock's value, kept in `opened`, so the records below fall exactly
    // on its first instant; a strict comparison would lose them.
    openShift(service, 10000, "sh1");
    const LocalTime closed = opened.addDays(0);
    addSale(opened, {{PayMethod::cash, 4200}});                         // at the opening instant
    addSale(opened, {{PayMethod::card, 1000}});                         // counts as a sale, adds no cash
    addSale(opened, {{PayMethod::cash, 500}, {PayMethod::cash, 100}});  // both cash payments
    addSale(opened, {{PayMethod::cash, 300}}, SaleKind::refund);
    addSale(opened, {{PayMethod::credit, 700}}, SaleKind::refund);                   // store credit: no cash
    addSale(LocalTime{2025, 3, 14, 9, 29, 59, 999999}, {{PayMethod::cash, 99999}});  // before the window
    addEntry(opened, kPartyCustomer, 2000, PayMethod::cash);
    addEntry(opened, kPartyCustomer, 5000, PayMethod::card);  // by card: nothing
    addEntry(opened, kPartySupplier, 1500, PayMethod::cash);
    // A move carries its own sign, below 0 for cash out: -2000 + 500 gives the -1500 of
    // `paidInOut`.
    moveCash(service, -2000, "bank");
    moveCash(service, 500, "change");

    clock = LocalTime{2025, 3, 14, 17, 0};
    addSale(clock, {{PayMethod::cash, 100}});  // at the closing instant
    const ShiftSummary summary = closeShift(service, 13000);
    (void)closed;
    EXPECT_EQ(summary.cashSales, 4200 + 600 + 100);
    // The card sale counts although it adds no cash, and the two refunds do not count: opening,
    // card, split and closing sale make 4.
    EXPECT_EQ(summary.salesCount, 4);
    EXPECT_EQ(summary.cashRefunds, 300);
    EXPECT_EQ(summary.accountIn, 2000);
    EXPECT_EQ(summary.accountOut, 1500);
    EXPECT_EQ(summary.paidInOut, -1500);
    // 10000 + 4900 + 2000 - 1500 - 300 - 1500 = 13600. The 13000 counted is 600 less and is kept
    // beside this figure, not mixed into it.
    EXPECT_EQ(summary.expected, 10000 + 4900 + 2000 - 1500 - 300 - 1500);
    EXPECT_EQ(summary.shift.closedAt, clock);
    EXPECT_EQ(summary.shift.counted, 13000);

    // A sale after the closing is outside.
    addSale(clock.addDays(1), {{PayMethod::cash, 100}});
    EXPECT_EQ(shiftSummary(service, data.shifts.front()).cashSales, 4900);
}

// The drawer's figures as a walk over every sale and entry gives them.
ShiftSummary walkedSummary(const DataSet& data, const Shift& shift, const LocalTime& now) {
    // An open shift's window ends at `now`, a closed one's at its closing.
    const LocalTime to = shift.closedAt.value_or(now);
    const auto inWindow = [&](const LocalTime& t) { return t >= shift.openedAt && t <= to; };
    // Only the five figures drawn from sales and entries are filled here; `paidInOut` and
    // `expected` are not part of the comparison.
    ShiftSummary walked{shift};
    for (const Sale& sale : data.sales) {
        if (!inWindow(sale.time)) continue;
        std::int64_t cash = 0;
        for (const Payment& p : sale.payments) cash += p.method == PayMethod::cash ? p.amount : 0;
        if (sale.kind == SaleKind::refund) {
            walked.cashRefunds += cash;
        } else {
            walked.cashSales += cash;
            ++walked.salesCount;
        }
    }
    for (const AccountEntry& e : data.entries) {
        // Entries not paid in cash leave the drawer alone. Of the rest, the customer's go in and
        // those of another party go out.
        if (e.method != PayMethod::cash || !inWindow(e.time)) continue;
        (e.party == kPartyCustomer ? walked.accountIn : walked.accountOut) += e.amount;
    }
    return walked;
}

TEST_F(ShiftTest, TheSummaryFindsExactlyTheShiftsRecordsHoweverTheListsChange) {
    // Open in the evening, so that the shift runs over midnight into a second day.
    clock = LocalTime{2025, 3, 13, 18, 0};
    openShift(service, 0, "sh1");
    // From 10 on the amounts double from record to record, so one wrongly taken or missed shifts a
    // sum by an amount no other mix of records gives.
    addSale(LocalTime{2025, 3, 13, 17, 59, 59}, {{PayMethod::cash, 1}});  // just before the opening
    addSale(clock, {{PayMethod::cash, 10}});
    addEntry(clock, kPartyCustomer, 20, PayMethod::cash);
    addSale(LocalTime{2025, 3, 14, 9, 0}, {{PayMethod::cash, 40}});
    addSale(LocalTime{2025, 3, 14, 9, 5}, {{PayMethod::cash, 80}}, SaleKind::refund);
    addEntry(LocalTime{2025, 3, 14, 9, 5}, kPartySupplier, 160, PayMethod::cash);
    // At this time the open shift holds sales of 10 + 40 = 50, a refund of 80, 20 in and 160 out;
    // the sale of 1 stays outside.
    clock = LocalTime{2025, 3, 14, 12, 0};

    // The steps build on one another: each leaves its records and its clock to the next, so their
    // order matters.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"as made", [] {}},
        {"a sale and an entry with the clock set back into the shift's first evening",
         [&] {
             // Added last but timed in the first evening, so the list is no longer in order of
             // time. Cash sales must go from 50 to 370; a search that stops at the first older
             // record could miss it.
             addSale(LocalTime{2025, 3, 13, 20, 0}, {{PayMethod::cash, 320}});
             addEntry(LocalTime{2025, 3, 13, 20, 0}, kPartyCustomer, 640, PayMethod::cash);
         }},
        {"a sale with the clock set back before the opening",
         [&] {
             addSale(LocalTime{2025, 3, 12, 10, 0}, {{PayMethod::cash, 1280}});
         }},
        {"a sale after now, on a clock ahead",
         [&] {
             addSale(LocalTime{2025, 3, 15, 8, 0}, {{PayMethod::cash, 2560}});
         }},
        {"a restore: other lists of as many records",
         [&] {
             // As many records as before, but different ones: figures remembered by the lists'
             // lengths alone would now be stale. Six sales and one refund of 5 each give 30 and 5.
             std::list<Sale> restored;
             for (const Sale& sale : data.sales) {
                 Sale copy = sale;
                 copy.time = LocalTime{2025, 3, 14, 10, 0};
                 copy.payments = {{PayMethod::cash, 5}};
                 restored.push_back(copy);
             }
             data.sales = std::move(restored);
             std::list<AccountEntry> entries = data.entries;
             for (AccountEntry& e : entries) e.time = LocalTime{2025, 3, 13, 23, 0};
             data.entries = std::move(entries);
         }},
        {"the clock a day on", [&] { clock = clock.addDays(1); }},
        {"the shift left open for two years", [&] { clock = clock.addDays(730); }},
        {"the clock set back before the opening",
         [&] {
             // The window now ends before it begins and holds nothing, so the figures must all be
             // 0.
             clock = LocalTime{2025, 3, 1, 9, 0};
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        const Shift& shift = data.shifts.front();
        const ShiftSummary summary = shiftSummary(service, shift);
        const ShiftSummary walked = walkedSummary(data, shift, clock);
        EXPECT_EQ(summary.cashSales, walked.cashSales);
        EXPECT_EQ(summary.salesCount, walked.salesCount);
        EXPECT_EQ(summary.cashRefunds, walked.cashRefunds);
        EXPECT_EQ(summary.accountIn, walked.accountIn);
        EXPECT_EQ(summary.accountOut, walked.accountOut);
    }
    // The walk itself saw the shift's records: the figures are not equal by being empty.
    EXPECT_GT(walkedSummary(data, data.shifts.front(), LocalTime{2025, 3, 14, 12, 0}).cashSales, 0);
}

TEST_F(ShiftTest, OpeningMovingAndClosingRefuseWhatTheDrawerDoesNotAllow) {
    data.settings.cashierName = "Rosa";
    EXPECT_EQ(refusal([&] { moveCash(service, 100, ""); }), "Open a shift first.");
    EXPECT_EQ(refusal([&] { closeShift(service, 0); }), "No shift is open.");
    EXPECT_EQ(refusal([&] { openShift(service, -1, "a"); }), "The opening float cannot be negative.");
    EXPECT_TRUE(data.shifts.empty());
    EXPECT_TRUE(service.takeTouched().empty());

    const Shift& shift = openShift(service, 0, "a");
    EXPECT_EQ(shift.cashier, "Rosa");
    EXPECT_EQ(shift.openedAt, clock);
    // The last argument tells a retry from a new opening: "a" again gives back the very same
    // object, while "b" is refused as long as the shift is open.
    EXPECT_EQ(&openShift(service, 0, "a"), &shift) << "a retry opens nothing more";
    EXPECT_EQ(refusal([&] { openShift(service, 0, "b"); }), "A shift is already open.");
    EXPECT_EQ(refusal([&] { moveCash(service, 0, ""); }), "Enter an amount.");
    EXPECT_EQ(refusal([&] { closeShift(service, -1); }), "The counted cash cannot be negative.");
    EXPECT_TRUE(shift.moves.empty());
    EXPECT_TRUE(shift.isOpen());
    EXPECT_EQ(data.shifts.size(), 1u);
    // One opening, one document: the retry and the refused calls add none.
    const DocRefs touched = service.takeTouched();
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0].docName(), "shifts.json");
}

TEST_F(ShiftTest, TheFloatIsOfferedFromTheLastOpenedClosedShift) {
    EXPECT_FALSE(suggestedFloat(data));
    Shift early(LocalTime{2025, 3, 10, 8, 0}, 0, "");
    early.closedAt = LocalTime{2025, 3, 13, 18, 0};  // closed last
    early.counted = 111;
    Shift late(LocalTime{2025, 3, 11, 8, 0}, 0, "");  // opened last
    late.closedAt = LocalTime{2025, 3, 11, 18, 0};
    late.counted = 222;
    data.shifts = {early, late};
    // The shifts overlap so that the two orders disagree: by opening time the 222 wins, by closing
    // time it would be the 111.
    EXPECT_EQ(suggestedFloat(data), 222);
}

TEST(DrawerMoneyTest, TypedAmountsAreReadOrRefused) {
    const Currency usd = kDefaultCurrency;
    // A blank float means 0, but a blank count is refused further down: a drawer nobody counted is
    // not an empty one.
    EXPECT_EQ(parseOpeningFloat("", usd), 0);
    EXPECT_EQ(parseOpeningFloat("  ", usd), 0);
    EXPECT_EQ(parseOpeningFloat("50.00", usd), 5000);
    // The flag sets the sign, true for cash going out, so 20 typed becomes -2000; a minus sign in
    // the text itself is refused.
    EXPECT_EQ(parseCashMove("20", usd, true), -2000);
    EXPECT_EQ(parseCashMove("20", usd, false), 2000);
    EXPECT_EQ(parseCountedCash("0", usd), 0);
    struct Case {
        const char* name;
        std::function<void()> run;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"float that does not read", [&] { parseOpeningFloat("12a", usd); }, "Enter an amount."},
        {"empty move", [&] { parseCashMove("", usd, true); }, "Enter an amount."},
        {"move of 0", [&] { parseCashMove("0.00", usd, false); }, "Enter an amount."},
        {"negative move", [&] { parseCashMove("-5", usd, false); }, "Enter an amount."},
        {"empty count", [&] { parseCountedCash("", usd); }, "Count the cash and enter the amount."},
        {"count that does not read", [&] { parseCountedCash("lots", usd); },
         "Count the cash and enter the amount."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(c.run), c.expected);
    }
}

// Counted less expected picks the text: 995 against 1000 is 5 short and an error, 1200 is 200 over
// and no error. The amount has no sign, since the text says which way it goes, and `{n}` is still
// in the text as its placeholder.
TEST(CloseShiftMessageTest, SaysWhetherTheDrawerBalances) {
    Shift shift(LocalTime{}, 0, "");
    ShiftSummary summary{shift};
    summary.expected = 1000;
    struct Case {
        std::int64_t counted;
        std::string_view text;
        std::int64_t amount;
        bool isError;
    };
    for (const Case& c : {Case{1000, "Shift closed. The drawer balances.", 0, false},
                          Case{995, "Shift closed. {n} short.", 5, true},
                          Case{1200, "Shift closed. {n} over.", 200, false}}) {
        summary.shift.counted = c.counted;
        const CloseMessage m = closeShiftMessage(summary);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.amount, c.amount);
        EXPECT_EQ(m.isError, c.isError);
    }
}

}  // namespace
}  // namespace tessaro
