/*
 * Refunds stored sales in parts and checks the amounts, the numbering, the stock, the student's
 * balance and the documents to save. A refund is itself a sale appended to the same list: refundOf
 * holds the id of its sale, and the sku of each refund line, such as "#0", holds the position of
 * the line it takes from. refundedQuantities reads these back, so successive refunds of one sale
 * depend on each other and on their order. The later tests cover the dialog's choice, rounding and
 * printed rows, and end with random sales refunded until nothing is left.
 */
#include "app/counter/refunds.h"

#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalogue/stock.h"
#include "app/counter/bill_totals.h"
#include "app/counter/checkout.h"
#include "app/counter/receipt.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "counter_fixture.h"

namespace tessaro {
namespace {

using Chosen = std::vector<std::pair<int, double>>;

class RefundTest : public test::TillFixture {
  protected:
    // Gives each refund of a test a fresh id. refundSale takes a repeated id for a retry and
    // returns the refund already made, so a reused one would add nothing.
    int refunds = 0;

    // A stored sale of one line per (qty, gross, discount, tax) as given, paid in cash.
    const Sale& storedSale(const std::vector<SaleLine>& lines, std::optional<std::string> customerId = {},
                           TaxMode taxMode = TaxMode::exclusive) {
        Sale sale("S-000001", SaleKind::sale, clock, lines, {Payment{PayMethod::cash, 0}},
                  std::move(customerId), "Ali", "", "", taxMode);
        // Tests go on using the returned reference after refunds have been appended, so data.sales
        // must be a container that keeps references to its elements when it grows at the end.
        data.sales.push_back(sale);
        return data.sales.back();
    }

    // The amounts are those of the whole line: line(3, 1000) is three units for 1000 together.
    // unitPrice repeats that gross whatever the quantity, so it is not the price of one unit
    // unless qty is 1. The total takes the tax as added on top; a line with included tax needs its
    // total set again.
    static SaleLine line(double qty, std::int64_t gross, std::int64_t discount = 0, std::int64_t tax = 0,
                         const std::string& productId = "p1") {
        SaleLine l;
        l.productId = productId;
        l.name = "Paint";
        l.sku = "PA-1";
        l.qty = qty;
        l.unitPrice = gross;
        l.unitCost = 40;
        l.gross = gross;
        l.discount = discount;
        l.tax = tax;
        l.total = gross - discount + tax;
        return l;
    }

    const Sale& refund(const Sale& sale, const Chosen& chosen, PayMethod method = PayMethod::cash,
                       bool restock = true) {
        return refundSale(service, sale, chosen, method, restock, "r" + std::to_string(++refunds));
    }
};

struct Amounts {
    std::int64_t gross, discount, tax, total;
    bool operator==(const Amounts&) const = default;
};

Amounts amountsOf(const SaleLine& l) {
    return {l.gross, l.discount, l.tax, l.total};
}

// Each case refunds one line piece by piece and checks every piece as well as their sum, because
// pieces rounded on their own would drift away from the line.
TEST_F(RefundTest, PartsOfALineAddUpExactlyToTheLineAndNoneIsNegative) {
    struct Case {
        const char* name;
        SaleLine line;
        std::vector<double> parts;
        std::vector<std::int64_t> totals;  // each refund's total, in order
    };
    // The last refund takes what rounding has left over. In the sevenths the line totals 1000 - 99
    // + 144 = 1045, a seventh is 149.29, six refunds of 149 make 894, and the seventh gets 151. In
    // the thirds 1061 / 3 rounds up to 354, so the last one gets 353.
    const std::vector<Case> cases = {
        {"a line of 3 for 1000, one at a time", line(3, 1000), {1, 1, 1}, {333, 333, 334}},
        {"a line of 2.5 at once", line(2.5, 1000), {2.5}, {1000}},
        {"sevenths of a discounted taxed line",
         line(7, 1000, 99, 144),
         {1, 1, 1, 1, 1, 1, 1},
         {149, 149, 149, 149, 149, 149, 151}},
        {"thirds of a taxed line", line(3, 1001, 100, 160), {1, 1, 1}, {354, 354, 353}},
        // Each half rounds up to 1 of 3 units: without the cap the fourth would pass the line and the last
        // would go negative.
        {"halves that round up", line(2.5, 3, 0, 0), {0.5, 0.5, 0.5, 0.5, 0.5}, {1, 1, 1, 0, 0}},
        // Tax as large as the price: the second third's shares (1, 0, 0) would make a gross of 1 where none
        // is left, so its tax takes the unit instead.
        {"thirds of a line taxed at 100%", line(3, 1, 0, 1), {1, 1, 1}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the sale and refunds of the case before. The id counter runs on, so no id comes
        // back.
        data.sales.clear();
        const Sale& sale = storedSale({c.line});
        Amounts sum{0, 0, 0, 0};
        std::vector<std::int64_t> totals;
        for (double part : c.parts) {
            const Sale& r = refund(sale, {{0, part}});
            ASSERT_EQ(r.lines.size(), 1u);
            const Amounts a = amountsOf(r.lines[0]);
            EXPECT_GE(a.gross, 0);
            EXPECT_GE(a.discount, 0);
            EXPECT_GE(a.tax, 0);
            EXPECT_GE(a.total, 0);
            EXPECT_EQ(a.gross - a.discount + a.tax, a.total);
            // Gross, discount and tax are summed separately, since totals that add up could hide
            // errors that cancel out.
            sum = {sum.gross + a.gross, sum.discount + a.discount, sum.tax + a.tax, sum.total + a.total};
            totals.push_back(a.total);
        }
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(sum, amountsOf(c.line));
        EXPECT_FALSE(canRefund(data, sale));
        EXPECT_EQ(refundState(data, sale), RefundState::refunded);
    }
}

TEST_F(RefundTest, MakesANumberedRefundThatPointsToItsSale) {
    data.settings.cashierName = "Rosa";
    // Given a stock of 4, the item is stock-tracked. The sale's second line names a product that
    // is not in the catalogue, and refunding it must still work.
    Product& paint = addItem("Paint", 500, 4.0);
    SaleLine a = line(2, 1000, 0, 0, paint.id);
    a.staffName = "Mona";
    const Sale& sale = storedSale({a, line(1, 300, 0, 0, "gone")}, std::string("st1"));
    // Moves the clock on a day, so that the refund's time can be told from the sale's.
    clock = clock.addDays(1);
    const Sale& r = refund(sale, {{1, 1}, {0, 1}}, PayMethod::card);
    EXPECT_EQ(r.id, "r1");
    EXPECT_EQ(r.number, "R-000001");
    EXPECT_EQ(r.kind, SaleKind::refund);
    EXPECT_EQ(r.time, clock);
    EXPECT_EQ(r.refundOf, sale.id);
    EXPECT_EQ(r.note, "Refund of S-000001");
    EXPECT_EQ(r.cashier, "Rosa");
    EXPECT_EQ(r.customerId, "st1");
    EXPECT_EQ(r.customerName, "Ali");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].sku, "#1") << "in the order chosen";
    EXPECT_EQ(r.lines[1].sku, "#0");
    EXPECT_EQ(r.lines[1].staffName, "Mona");
    EXPECT_EQ(r.payments, (std::vector<Payment>{{PayMethod::card, 800}}));
    EXPECT_EQ(r.change, 0);

    // Restocked: only the stored, stock-tracked item, with a refund move at the line's cost.
    EXPECT_EQ(paint.stock, 5.0);
    ASSERT_EQ(data.moves.size(), 1u);
    EXPECT_EQ(data.moves.front().delta, 1.0);
    EXPECT_EQ(data.moves.front().reason, MoveReason::refund);
    EXPECT_EQ(data.moves.front().ref, "R-000001");
    EXPECT_EQ(data.moves.front().unitCost, 40);

    EXPECT_EQ(refundedQuantities(data, sale), (std::vector<double>{1, 1}));
    EXPECT_EQ(refundState(data, sale), RefundState::partly);
    EXPECT_TRUE(canRefund(data, sale));
    EXPECT_FALSE(canRefund(data, r)) << "a refund is never refunded";
    // The id alone decides that this is a retry. The quantity asked for could still be refunded,
    // yet the first refund itself comes back, as the equal addresses show.
    EXPECT_EQ(&refundSale(service, sale, {{0, 1}}, PayMethod::card, true, "r1"), &r)
        << "a retry adds nothing";
}

TEST_F(RefundTest, ARefundWithoutRestockOrOfAnUntrackedItemMovesNoStock) {
    // Added without a stock figure, so it is untracked: its refund moves nothing even though
    // restocking is asked for. The paint is tracked, and there the restock flag is what prevents
    // the move.
    Product& lesson = addItem("Lesson", 1000);
    Product& paint = addItem("Paint", 500, 4.0);
    const Sale& sale = storedSale({line(1, 1000, 0, 0, lesson.id), line(1, 500, 0, 0, paint.id)});
    refund(sale, {{0, 1}});
    refund(sale, {{1, 1}}, PayMethod::cash, false);
    EXPECT_TRUE(data.moves.empty());
    EXPECT_EQ(paint.stock, 4.0);
}

TEST_F(RefundTest, ARefundToTheAccountLowersTheBalanceOfAStudentStillThere) {
    Student& ali = addStudent("Ali", 500);
    const Sale& sale = storedSale({line(1, 300)}, ali.id);
    const Sale& r = refund(sale, {{0, 1}}, PayMethod::credit);
    EXPECT_EQ(ali.balance, 200);
    // The students' document comes last in the list, and only the refund to the account has it;
    // the cash refund below names four documents without it.
    EXPECT_EQ(refundDocuments(r).back().docName(), "customers.json");

    const Sale& cashSale = storedSale({line(1, 300)}, ali.id);
    const Sale& cashRefund = refund(cashSale, {{0, 1}});
    EXPECT_EQ(ali.balance, 200) << "a cash refund leaves the balance";
    std::vector<std::string> names;
    for (const DocRef& d : refundDocuments(cashRefund)) names.push_back(d.docName());
    EXPECT_EQ(names, (std::vector<std::string>{"sales-2025-03-14.json", "counters.json", "products.json",
                                               "moves-2025-03.json"}));
}

TEST_F(RefundTest, RefusesBeforeChangingAnything) {
    Product& paint = addItem("Paint", 500, 4.0);
    // Never added to data.students, so the sale that carries this id points to a student who
    // cannot be found.
    Student gone("Gone");
    const Sale& sale = storedSale({line(2, 1000, 0, 0, paint.id)}, gone.id);
    const Sale& noStudent = storedSale({line(1, 100, 0, 0, paint.id)});
    // Leaves one of two units to refund, which the "more than is left" case needs, and brings the
    // refund counter to 1.
    refund(sale, {{0, 1}});
    const Sale& done = data.sales.back();
    // Taking the touched documents also empties the list. Without this call the four from the
    // accepted refund would still be there when the loop checks that a refusal touched nothing.
    EXPECT_EQ(service.takeTouched().size(), 4u);
    const std::size_t salesBefore = data.sales.size();
    const double stockBefore = paint.stock;
    struct Case {
        const char* name;
        const Sale* sale;
        Chosen chosen;
        PayMethod method;
        std::string expected;
    };
    // Each case has a single reason to be refused. The last one asks for a line and quantity that
    // are still available, so only the missing account can stop it. Quantities of 0 or less count
    // as not chosen, which gives the same message as an empty choice.
    const std::vector<Case> cases = {
        {"a refund", &done, {{0, 1}}, PayMethod::cash, "A refund cannot be refunded."},
        {"a line outside the sale", &sale, {{3, 1}}, PayMethod::cash, "Unknown line."},
        {"a negative line", &sale, {{-1, 1}}, PayMethod::cash, "Unknown line."},
        {"more than is left", &sale, {{0, 2}}, PayMethod::cash, "Only 1 of Paint can still be refunded."},
        {"nothing chosen", &sale, {}, PayMethod::cash, "Choose what to refund."},
        {"only quantities of 0 or less", &sale, {{0, 0}, {0, -1}}, PayMethod::cash, "Choose what to refund."},
        {"store credit for a sale without a student",
         &noStudent,
         {{0, 1}},
         PayMethod::credit,
         "This sale has no student account to credit."},
        {"store credit for a student no longer there",
         &sale,
         {{0, 1}},
         PayMethod::credit,
         "This sale has no student account to credit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // One id serves all cases, which works because a refused refund is never stored under
            // it.
            refundSale(service, *c.sale, c.chosen, c.method, true, "refused");
            ADD_FAILURE() << "accepted";
        } catch (const UserError& e) {
            EXPECT_EQ(e.toString(), c.expected);
        }
        EXPECT_EQ(data.sales.size(), salesBefore);
        EXPECT_EQ(paint.stock, stockBefore);
        EXPECT_EQ(*data.counters.find("refund"), 1) << "a refused refund draws no number";
        EXPECT_TRUE(service.takeTouched().empty());
    }
}

TEST_F(RefundTest, RefundedQuantitiesReadOnlyLinesThatNameALineOfTheSale) {
    const Sale& sale = storedSale({line(3, 300), line(2, 200), line(1, 100)});
    auto refundLine = [](const std::string& sku, double qty) {
        SaleLine l;
        l.sku = sku;
        l.qty = qty;
        return l;
    };
    // Built by hand, to hold skus that do not lead to a line: "#7" is past the three lines, "#x",
    // "#" and "#-1" hold no valid position, and "PA-1" lacks the mark. Only "#0", with 1 + 0.5,
    // and "#2", with 0.5, count.
    Sale r("R-000001", SaleKind::refund, clock,
           {refundLine("#0", 1), refundLine("#7", 1), refundLine("#x", 1), refundLine("#", 1),
            refundLine("#-1", 1), refundLine("PA-1", 1), refundLine("#2", 0.5), refundLine("#0", 0.5)},
           {}, std::nullopt, "", "", "", TaxMode::exclusive);
    r.refundOf = sale.id;
    data.sales.push_back(r);
    // The same lines under another sale's id must add nothing; if they did, the quantities would
    // double to 3 and 1.
    Sale other = r;
    other.refundOf = "another-sale";
    data.sales.push_back(other);
    EXPECT_EQ(refundedQuantities(data, sale), (std::vector<double>{1.5, 0, 0.5}));
    EXPECT_EQ(refundState(data, sale), RefundState::partly);
}

TEST_F(RefundTest, TheDialogsChoiceStartsWithAllThatIsLeftAndKeepsAQuantityThatCannotBeTaken) {
    Student& ali = addStudent("Ali");
    // The cast is allowed because the sale in data.sales is not const itself; only the returned
    // reference is. It is needed to replace the payment of 0 with one on the account.
    Sale& sale = const_cast<Sale&>(storedSale({line(3, 300), line(1, 100), line(2.5, 250)}, ali.id));
    sale.payments = {Payment{PayMethod::credit, 650}};
    refund(sale, {{1, 1}, {0, 1}});
    RefundChoice choice(data, sale);
    // Of the quantities 3, 1 and 2.5, the refund took one from each of the first two lines.
    EXPECT_EQ(choice.left(), (std::vector<double>{2, 0, 2.5}));
    EXPECT_FALSE(choice.listed(1)) << "a line refunded in full has no row";
    EXPECT_EQ(choice.chosen(), (Chosen{{0, 2}, {2, 2.5}}));
    EXPECT_EQ(choice.method, PayMethod::credit);
    EXPECT_TRUE(choice.offersCredit());
    EXPECT_TRUE(choice.restock);

    struct Case {
        const char* typed;
        bool taken;
        double qty;  // of line 2 afterwards
    };
    const Case cases[] = {
        {"1,5", true, 1.5}, {"2.5004", true, 2.5}, {"2.6", false, 2.5}, {"0", false, 2.5},
        {"-1", false, 2.5}, {"x", false, 2.5},     {"", false, 2.5},    {"1", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(choice.typeQuantity(2, c.typed), c.taken);
        EXPECT_EQ(choice.quantity(2), c.qty);
    }
    choice.tick(0, false);
    EXPECT_FALSE(choice.typeQuantity(0, "1")) << "an unticked line takes no quantity";
    choice.tick(0, true);
    choice.tick(1, true);
    EXPECT_EQ(choice.chosen(), (Chosen{{2, 1}, {0, 2}})) << "in the order ticked; nothing left, no tick";

    // The account is offered only while the student is there; the method falls back to cash.
    data.students.erase(ali.id);
    // The sale was still paid on the account, but with the student erased that method can no
    // longer be the preset one.
    RefundChoice gone(data, sale);
    EXPECT_FALSE(gone.offersCredit());
    EXPECT_EQ(gone.method, PayMethod::cash);
}

TEST(RefundEstimateTest, SumsEachChosenShareRounded) {
    Sale sale("S-1", SaleKind::sale, LocalTime{}, {}, {}, std::nullopt, "", "", "", TaxMode::exclusive);
    SaleLine a;
    a.qty = 3;
    a.total = 1000;
    SaleLine b;
    b.qty = 2.5;
    b.total = 999;
    sale.lines = {a, b};
    // A third of 1000 rounds to 333 and the second line is taken whole. Each share is rounded
    // before the sum is made.
    EXPECT_EQ(refundEstimate(sale, {{0, 1}, {1, 2.5}}), 333 + 999);
    EXPECT_EQ(refundEstimate(sale, {{0, 1.5}}), 500);
    // A position outside the sale adds 0 to the estimate, whereas refundSale refuses it with
    // "Unknown line."
    EXPECT_EQ(refundEstimate(sale, {{5, 1}}), 0);
}

// Reals multiplied and divided before rounding put these exact halves just below the half (83.4999...).
TEST_F(RefundTest, APartOfALineIsItsExactShareRoundedHalfAwayFromZero) {
    struct Case {
        const char* name;
        double lineQty;
        std::int64_t amount;
        double part;
        std::int64_t share;
    };
    // The first case is half of 167, exactly 83.5, so 84; the next two are 50.5, giving 51, and
    // 14.5, giving 15. The last is no half and shows that ordinary shares still round down.
    const Case cases[] = {
        {"0.1 kg of a 0.2 kg line of 1.67", 0.2, 167, 0.1, 84},
        {"0.7 kg of a 1.4 kg line of 1.01", 1.4, 101, 0.7, 51},
        {"0.01 kg of a 0.02 kg line of 0.29", 0.02, 29, 0.01, 15},
        {"a third of 1000 rounds down", 3, 1000, 1, 333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.sales.clear();
        const Sale& sale = storedSale({line(c.lineQty, c.amount)});
        EXPECT_EQ(refundEstimate(sale, {{0, c.part}}), c.share);
        const Sale& r = refund(sale, {{0, c.part}});
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(amountsOf(r.lines[0]), (Amounts{c.share, 0, 0, c.share}));
        EXPECT_EQ(r.payments, (std::vector<Payment>{{PayMethod::cash, c.share}}));
    }
}

// The receipt's Subtotal − Discounts (+ Tax when the till added it) is what it says was refunded.
TEST_F(RefundTest, ARefundsReceiptRowsAddUp) {
    struct Case {
        const char* name;
        TaxMode mode;
        SaleLine line;
        double part;
        Amounts refunded;  // gross, discount, tax, total of the refund
    };
    // With tax included, the total is the gross less the discount and the tax is only a part of
    // it, so the total set by line() is replaced.
    const auto inclusiveLine = [](std::int64_t gross, std::int64_t discount, std::int64_t tax) {
        SaleLine l = line(1, gross, discount, tax);
        l.total = gross - discount;
        return l;
    };
    // Total, discount and tax are each rounded, and the gross is what makes the row add up. For
    // half of 690 - 195 + 24 = 519 the total is 260, the discount 98 and the tax 12, so the gross
    // is 260 + 98 - 12 = 346, not the 345 that half of 690 would give.
    const Case cases[] = {
        // Each amount rounded on its own printed 0.30 - 0.10 + 0.01 against 0.20 refunded.
        {"half of 0.59 - 0.20 + 0.01", TaxMode::exclusive, line(1, 59, 20, 1), 0.5, {29, 10, 1, 20}},
        // ... and 3.45 - 0.98 + 0.12 against 2.60.
        {"half of 6.90 - 1.95 + 0.24", TaxMode::exclusive, line(1, 690, 195, 24), 0.5, {346, 98, 12, 260}},
        {"half of 0.62 - 0.21 with tax included",
         TaxMode::inclusive,
         inclusiveLine(62, 21, 3),
         0.5,
         {32, 11, 2, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.sales.clear();
        const Sale& sale = storedSale({c.line}, std::nullopt, c.mode);
        const Sale& r = refund(sale, {{0, c.part}});
        EXPECT_EQ((Amounts{r.gross(), r.discount(), r.tax(), r.total()}), c.refunded);

        std::map<std::string, std::string> printed;
        // A label that is not printed reads back as an empty string from the map, so a missing row
        // fails the comparisons below.
        for (const ReceiptRow& row : ReceiptModel(r, data.settings).rows()) printed[row.left] = row.right;
        const Currency& currency = data.settings.currency;
        EXPECT_EQ(printed["Subtotal"], isolateLtr(formatMoney(c.refunded.gross, currency)));
        EXPECT_EQ(printed["Discounts"], isolateLtr("-" + formatMoney(c.refunded.discount, currency)));
        EXPECT_EQ(printed["REFUNDED"], isolateLtr(formatMoney(c.refunded.total, currency)));
        const std::int64_t added = c.mode == TaxMode::exclusive ? c.refunded.tax : 0;
        EXPECT_EQ(c.refunded.gross - c.refunded.discount + added, c.refunded.total);
    }
}

// Random sales priced by the till and refunded in random parts: every refund's amounts add up as the sale's
// did, what the refunds of a line take never passes the line, and a line refunded to the end adds up to it.
TEST_F(RefundTest, RandomPartialRefundsAddUpAndNeverPassTheLine) {
    // The fixed seed repeats the same sequence of raw numbers on each run. The distribution on top
    // is left to the standard library, so another library may draw other sales.
    std::mt19937 random(20261218);
    const auto uniform = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const double rates[] = {0, 5, 7.5, 16, 18.25, 100};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("sale " + std::to_string(round));
        // Starts each round with no sales, refunds or items. References into the data of the round
        // before must not be used past this point.
        data = DataSet();
        Settings settings;
        settings.taxMode = uniform(0, 1) == 0 ? TaxMode::exclusive : TaxMode::inclusive;
        settings.defaultTaxRate = rates[uniform(0, 5)];
        Bill priced(clock);
        const int lineCount = uniform(1, 4);
        for (int j = 0; j < lineCount; ++j) {
            Product& item = addItem("Item " + std::to_string(j), uniform(0, 5000));
            if (uniform(0, 2) == 0) item.taxRate = rates[uniform(0, 5)];
            // A line gets a percentage or a fixed amount, never both. The amount can be larger
            // than the price of the line, and the price can be 0, so the totals have to cope with
            // both.
            Discount own = kNoDiscount;
            if (uniform(0, 2) == 0)
                own.percent = uniform(1, 100);
            else if (uniform(0, 2) == 0)
                own.amount = uniform(1, 3000);
            // Quantities run from 0.001 to 20 in steps of a thousandth.
            priced.lines.push_back(BillLine{item, uniform(1, 20000) / 1000.0, item.price, own, "", ""});
        }
        if (uniform(0, 1) == 0) priced.discount.percent = uniform(1, 50);
        const BillTotals bt = totals(priced, settings);
        data.sales.push_back(Sale("S-1", SaleKind::sale, clock, bt.lines,
                                  {Payment{PayMethod::cash, bt.total}}, std::nullopt, "", "", "",
                                  settings.taxMode));
        // A copy, so the amounts compared below stay as they were priced whatever happens to
        // data.sales. Refunds still find the sale by its id.
        const Sale sale = data.sales.back();
        const bool taxAdded = settings.taxMode == TaxMode::exclusive;

        // What the refunds so far have taken from each line, at the same positions as the sale's
        // lines.
        std::vector<Amounts> taken(sale.lines.size(), Amounts{0, 0, 0, 0});
        // Runs until nothing is left to refund. In each step an open line has a chance of 2/3 ×
        // 1/3 = 2/9 of being finished, so a hundred steps are ample, and the limit ends the test
        // if canRefund never turns false.
        for (int step = 0; canRefund(data, sale); ++step) {
            ASSERT_LT(step, 100);
            const std::vector<double> refunded = refundedQuantities(data, sale);
            Chosen chosen;
            for (std::size_t i = 0; i < sale.lines.size(); ++i) {
                const double left = roundQty(sale.lines[i].qty - refunded[i]);
                // Skips a line with too little left to refund, and leaves out others at random.
                // Any remainder that passes must be at least a thousandth, because uniform(1,
                // thousandths) needs a range that is not empty.
                if (left <= kRefundableQty || uniform(0, 2) == 0) continue;
                const int thousandths = static_cast<int>(std::lround(left * 1000));
                const int part = uniform(0, 2) == 0 ? thousandths : uniform(1, thousandths);
                // To finish a line, the remainder itself is passed on instead of a value divided
                // back from thousandths, so that the refund takes exactly what is left.
                chosen.emplace_back(static_cast<int>(i), part == thousandths ? left : part / 1000.0);
            }
            if (chosen.empty()) continue;
            const Sale& r = refund(sale, chosen);
            EXPECT_EQ(r.gross() - r.discount() + (taxAdded ? r.tax() : 0), r.total());
            EXPECT_EQ(r.paid(), r.total());
            for (const SaleLine& l : r.lines) {
                // Reads the line's position from the sku after its "#", since a refund may skip
                // lines and its own positions then differ from the sale's.
                const auto i = static_cast<std::size_t>(std::stoi(l.sku.substr(1)));
                EXPECT_GE(l.gross, 0);
                EXPECT_GE(l.discount, 0);
                EXPECT_GE(l.tax, 0);
                EXPECT_GE(l.total, 0);
                EXPECT_EQ(l.gross - l.discount + (taxAdded ? l.tax : 0), l.total);
                Amounts& t = taken[i];
                t = {t.gross + l.gross, t.discount + l.discount, t.tax + l.tax, t.total + l.total};
                const SaleLine& s = sale.lines[i];
                // Checked after every refund, because a sum that went past the line halfway and
                // was corrected later would go unnoticed at the end.
                EXPECT_LE(t.gross, s.gross);
                EXPECT_LE(t.discount, s.discount);
                EXPECT_LE(t.tax, s.tax);
                EXPECT_LE(t.total, s.total);
            }
        }
        // The loop ends only when the whole sale is refunded, so each of the four sums must now
        // equal its line to the last unit.
        for (std::size_t i = 0; i < sale.lines.size(); ++i) EXPECT_EQ(taken[i], amountsOf(sale.lines[i]));
    }
}

}  // namespace
}  // namespace tessaro
