/*
 * Pins down the JSON that sales, shifts, discounts, bill lines and bills are stored as, and what
 * each accepts when read back. The sample builders give their records fixed ids, because a new
 * record generates its own and no literal text could match it; expectStoredForm then sets the
 * record against that text. Table-driven tests feed JSON fragments to fromJson to fix the defaults
 * and conversions, and two more check the sums over lines and payments. Sales and shifts convert
 * odd values, whereas bills throw JsonError for the wrong kinds listed in the last test.
 */
#include "app/data/counter_records.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/data/ids.h"
#include "tests/data/record_fixture.h"

namespace tessaro {
namespace {

using test::expectStoredForm;

const LocalTime kNoon{2024, 5, 1, 12, 0, 0, 0};

// Sets just the values that the cost and item count cases vary; the other fields keep the defaults
// of SaleLine.
SaleLine line(double qty, std::int64_t unitCost, std::int64_t total = 0) {
    SaleLine l;
    l.qty = qty;
    l.unitCost = unitCost;
    l.total = total;
    return l;
}

// One line has a discount and no tax, the other tax and no discount: 90000 - 9000 = 81000 for the
// book, 5000 + 5% = 5250 for the fee. The payments, 50000 + 36250, cover exactly those 86250. Both
// the stored text and the SaleSums test depend on these numbers, so change them together.
Sale sampleSale() {
    const SaleLine book{"pr00000001", "Maths Book", "MB-1", "pc",  2,    45000,     30000, 0,
                        90000,        9000,         0,      81000, "t1", "Mr Khan", false};
    const SaleLine fee{"pr00000002", "Exam fee", "", "pc", 1, 5000, 0, 5, 5000, 0, 250, 5250, "", "", true};
    Sale s("S-000042", SaleKind::sale, kNoon, {book, fee},
           {{PayMethod::cash, 50000}, {PayMethod::credit, 36250}}, std::string("st00000001"), "Ann Lee",
           "Ali", "", TaxMode::exclusive);
    // Replaces the generated id, which would differ on each run.
    s.id = "sa00000001";
    s.change = 0;
    return s;
}

TEST(SaleRecord, StoredFormAndReadBack) {
    expectStoredForm(
        sampleSale(),
        R"({"id":"sa00000001","number":"S-000042","kind":"sale","time":"2024-05-01T12:00:00.000","lines":[)"
        R"({"productId":"pr00000001","name":"Maths Book","sku":"MB-1","unit":"pc","qty":2.0,"unitPrice":45000,)"
        R"("unitCost":30000,"taxRate":0.0,"gross":90000,"discount":9000,"tax":0,"total":81000,"staffId":"t1",)"
        R"("staffName":"Mr Khan","isService":false},)"
        R"({"productId":"pr00000002","name":"Exam fee","sku":"","unit":"pc","qty":1.0,"unitPrice":5000,)"
        R"("unitCost":0,"taxRate":5.0,"gross":5000,"discount":0,"tax":250,"total":5250,"staffId":"",)"
        R"("staffName":"","isService":true}],)"
        R"("payments":[{"method":"cash","amount":50000},{"method":"credit","amount":36250}],"change":0,)"
        R"("customerId":"st00000001","customerName":"Ann Lee","cashier":"Ali","refundOf":null,"note":"",)"
        R"("taxMode":"exclusive","tip":0,"tipStaffId":"","appointmentId":""})");

    // Covers what the sample sale leaves out: a missing customer is written as null while an empty
    // name stays an empty string, refundOf holds the id of a sale, and the tip fields are filled.
    Sale refund("R-000001", SaleKind::refund, kNoon, {}, {{PayMethod::cash, 100}}, std::nullopt, "", "Ali",
                "", TaxMode::inclusive);
    refund.id = "";
    refund.refundOf = "sa00000001";
    refund.tip = 50;
    refund.tipStaffId = "t1";
    expectStoredForm(
        refund,
        R"({"id":"","number":"R-000001","kind":"refund","time":"2024-05-01T12:00:00.000","lines":[],)"
        R"("payments":[{"method":"cash","amount":100}],"change":0,"customerId":null,)"
        R"("customerName":"","cashier":"Ali","refundOf":"sa00000001","note":"","taxMode":"inclusive",)"
        R"("tip":50,"tipStaffId":"t1","appointmentId":""})");
}

// The id is generated, so its length is all that can be compared.
TEST(SaleRecord, NewSaleTakesDefaults) {
    const Sale fresh("S-1", SaleKind::sale, kNoon, {}, {}, std::nullopt, "", "", "", TaxMode::exclusive);
    EXPECT_EQ(fresh.id.size(), static_cast<std::size_t>(kIdLength));
    EXPECT_EQ(fresh.change, 0);
    EXPECT_EQ(fresh.tip, 0);
    EXPECT_FALSE(fresh.refundOf.has_value());
    EXPECT_TRUE(fresh.appointmentId.empty());
}

// The kind is matched with its exact case, so "Refund" falls back to a sale. For the customer,
// null and a missing key both mean none, but an empty string remains a present, empty id, and the
// number 12 turns into the text "12".
TEST(SaleRecord, ReadsKindCustomerAndLinesLeniently) {
    struct Case {
        const char* stored;
        SaleKind kind;
        std::optional<std::string> customerId;
    };
    const Case cases[] = {
        {R"({"kind":"Refund"})", SaleKind::sale, std::nullopt},
        {R"({})", SaleKind::sale, std::nullopt},
        {R"({"kind":"refund","customerId":""})", SaleKind::refund, std::string()},
        {R"({"customerId":null})", SaleKind::sale, std::nullopt},
        {R"({"customerId":12})", SaleKind::sale, std::string("12")},
    };
    for (const auto& c : cases) {
        const Sale s = Sale::fromJson(parseJson(c.stored));
        EXPECT_EQ(s.kind, c.kind) << c.stored;
        EXPECT_EQ(s.customerId, c.customerId) << c.stored;
    }
    // A quantity stored as text still counts as a number, an empty unit becomes pc and the
    // unlisted method "bank" becomes other. Unlike a newly built sale, one read without an id
    // keeps it empty, and a missing time becomes epochLocal().
    const Sale s =
        Sale::fromJson(parseJson(R"({"lines":[{"unit":"","qty":"2"}],"payments":[{"method":"bank"}]})"));
    EXPECT_EQ(s.id, "");
    EXPECT_EQ(s.time, epochLocal());
    EXPECT_EQ(s.lines.at(0).unit, "pc");
    EXPECT_EQ(s.lines.at(0).qty, 2.0);
    EXPECT_EQ(s.payments.at(0).method, PayMethod::other);
    // The leniency covers values, not structure: a line that is no object fails the whole read.
    EXPECT_THROW(Sale::fromJson(parseJson(R"({"lines":[1]})")), JsonError);
}

TEST(SaleSums, FoldLinesAndPayments) {
    const Sale s = sampleSale();
    EXPECT_EQ(s.total(), 86250);
    EXPECT_EQ(s.tax(), 250);
    EXPECT_EQ(s.discount(), 9000);
    EXPECT_EQ(s.gross(), 95000);
    EXPECT_EQ(s.paid(), 86250);
    // Quantity times unit cost for each line: 2 x 30000 + 1 x 0. Discount and tax do not enter
    // into it.
    EXPECT_EQ(s.costOfGoods(), 60000);
    EXPECT_EQ(s.itemCount(), 3.0);
    // A sale without lines or payments must sum to zero, not fail.
    const Sale empty = Sale::fromJson(Json::object());
    EXPECT_EQ(empty.total(), 0);
    EXPECT_EQ(empty.paid(), 0);
    EXPECT_EQ(empty.itemCount(), 0.0);
}

// Rounding happens per line, before adding. 1.5 x 333 = 499.5 becomes 500, and with 2 x 101 = 202
// the cost is 702. Two lines of 0.5 x 1 cost 1 each and so 2 together, where rounding the sum
// would give 1. Negative quantities round away from zero as well, -499.5 to -500, and a product
// too large for 64 bits stops at the largest value instead of wrapping.
TEST(SaleSums, CostOfGoodsRoundsEachLineHalfAwayFromZero) {
    struct Case {
        std::vector<SaleLine> lines;
        std::int64_t cost;
        double items;
    };
    const Case cases[] = {
        {{line(1.5, 333), line(2, 101)}, 702, 3.5},
        {{line(-1.5, 333)}, -500, -1.5},
        {{line(0.5, 1), line(0.5, 1)}, 2, 1.0},
        {{line(0.001, 499)}, 0, 0.001},
        // On the exact decimal product: the binary product of 0.145 and 100 lies just below 14.5.
        {{line(0.145, 100)}, 15, 0.145},
        {{line(2.5, 333)}, 833, 2.5},
        {{line(1e6, std::numeric_limits<std::int64_t>::max())},
         std::numeric_limits<std::int64_t>::max(),
         1e6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(costOfGoods(c.lines), c.cost);
        EXPECT_DOUBLE_EQ(itemCount(c.lines), c.items);
    }
}

// An open shift stores closedAt and counted as null. The generated id is checked for length first,
// then replaced so that the text can be compared.
TEST(ShiftRecord, StoredFormAndReadBack) {
    Shift open(kNoon, 10000, "Ali");
    EXPECT_EQ(open.id.size(), static_cast<std::size_t>(kIdLength));
    EXPECT_TRUE(open.isOpen());
    open.id = "sh00000001";
    expectStoredForm(open, R"({"id":"sh00000001","openedAt":"2024-05-01T12:00:00.000","openingFloat":10000,)"
                           R"("cashier":"Ali","closedAt":null,"counted":null,"moves":[]})");
    Shift closed = open;
    closed.moves = {{-2000, "Petty cash", {2024, 5, 1, 13, 5, 0, 0}}, {500, "", {2024, 5, 1, 14, 0, 0, 0}}};
    closed.closedAt = LocalTime{2024, 5, 1, 18, 0, 0, 0};
    // Zero is a real count of an empty drawer and must be stored as 0, distinct from the null of a
    // shift not yet counted.
    closed.counted = 0;
    expectStoredForm(closed,
                     R"({"id":"sh00000001","openedAt":"2024-05-01T12:00:00.000","openingFloat":10000,)"
                     R"("cashier":"Ali","closedAt":"2024-05-01T18:00:00.000","counted":0,"moves":[)"
                     R"({"amount":-2000,"reason":"Petty cash","time":"2024-05-01T13:05:00.000"},)"
                     R"({"amount":500,"reason":"","time":"2024-05-01T14:00:00.000"}]})");
    EXPECT_FALSE(closed.isOpen());
}

TEST(ShiftRecord, ReadsClosedAtAndCountedLeniently) {
    struct Case {
        const char* stored;
        bool open;
        std::optional<std::int64_t> counted;
    };
    const Case cases[] = {
        {R"({"closedAt":"never"})", true, std::nullopt},
        {R"({"closedAt":null,"counted":null})", true, std::nullopt},
        {R"({"closedAt":"2024-05-01","counted":"abc"})", false, 0},
        {R"({"closedAt":5,"counted":12.7})", true, 12},
    };
    for (const auto& c : cases) {
        const Shift s = Shift::fromJson(parseJson(c.stored));
        EXPECT_EQ(s.isOpen(), c.open) << c.stored;
        EXPECT_EQ(s.counted, c.counted) << c.stored;
        EXPECT_EQ(s.id, "") << c.stored;
    }
}

// A positive percent wins and the amount is dropped, so 10 with 500 reads as {10, 0}. A percent of
// zero lets the amount through, negative values give no discount, and 99.9 is cut to 99.
TEST(DiscountRecord, ReadsAPercentOrAnAmountNeverBoth) {
    struct Case {
        const char* stored;
        Discount discount;
    };
    const Case cases[] = {
        {R"({"percent":10,"amount":500})", {10, 0}},
        {R"({"percent":0,"amount":500})", {0, 500}},
        {R"({"percent":-5,"amount":0})", kNoDiscount},
        {R"({"amount":-100})", kNoDiscount},
        {R"({"amount":99.9})", {0, 99}},
        {R"({"percent":12.5,"amount":null})", {12.5, 0}},
        {R"({})", kNoDiscount},
    };
    for (const auto& c : cases) EXPECT_EQ(Discount::fromJson(parseJson(c.stored)), c.discount) << c.stored;
    expectStoredForm(Discount{12.5, 0}, R"({"percent":12.5,"amount":0})");
    expectStoredForm(kNoDiscount, R"({"percent":0.0,"amount":0})");
    EXPECT_TRUE(kNoDiscount.isNone());
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as separating two macro arguments.
    EXPECT_FALSE((Discount{0, 1}).isNone());
}

Product pen() {
    Product p("Pen", 1500);
    p.id = "pr00000003";
    return p;
}

// The stored form of pen(), spliced into the bill texts below; a change to one needs the same
// change in the other.
constexpr const char* kPenJson =
    R"({"id":"pr00000003","name":"Pen","sku":"","barcode":"","category":"","unit":"pc","price":1500,"cost":0,)"
    R"("taxRate":null,"trackStock":true,"stock":0.0,"lowStockAt":null,"active":true,"isService":false,"duration":0})";

TEST(BillLineRecord, StoredFormAndReadBack) {
    // The price of 1200 differs from the 1500 of the product, which shows that the line stores its
    // own price beside the product's.
    const BillLine l{pen(), 2.5, 1200, Discount{0, 300}, "t1", "Mr Khan"};
    expectStoredForm(l, std::string(R"({"product":)") + kPenJson +
                            R"(,"qty":2.5,"unitPrice":1200,"discount":{"percent":0.0,"amount":300},)"
                            R"("staffId":"t1","staffName":"Mr Khan"})");
}

// Without a price of its own the line takes that of its product, 1500, and the quantity defaults
// to 1. A fractional price is cut, not rounded: 999.9 gives 999.
TEST(BillLineRecord, MissingValuesTakeTheirDefaults) {
    const BillLine l = BillLine::fromJson(parseJson(std::string(R"({"product":)") + kPenJson + "}"));
    EXPECT_EQ(l.qty, 1.0);
    EXPECT_EQ(l.unitPrice, 1500);
    EXPECT_EQ(l.discount, kNoDiscount);
    EXPECT_EQ(l.staffId, "");
    EXPECT_EQ(l.staffName, "");
    const BillLine truncated =
        BillLine::fromJson(parseJson(std::string(R"({"product":)") + kPenJson + R"(,"unitPrice":999.9})"));
    EXPECT_EQ(truncated.unitPrice, 999);
}

// The customer is held as a whole Student, so the expected text contains the full student record
// and not just an id.
Bill sampleBill() {
    Bill b(kNoon);
    b.id = "bi00000001";
    b.lines.push_back(BillLine{pen(), 3, 1500, kNoDiscount, "", ""});
    b.discount = Discount{5, 0};
    Student ann("Ann Lee");
    ann.id = "st00000001";
    b.customer = ann;
    b.note = "Collect at noon";
    return b;
}

TEST(BillRecord, StoredFormAndReadBack) {
    // Reading a bill needs a time to fall back on. One far from kNoon keeps a lost createdAt from
    // passing as the stored one.
    const LocalTime later{2030, 1, 1, 0, 0, 0, 0};
    expectStoredForm(
        sampleBill(),
        std::string(R"({"id":"bi00000001","createdAt":"2024-05-01T12:00:00.000","lines":[{"product":)") +
            kPenJson +
            R"(,"qty":3.0,"unitPrice":1500,"discount":{"percent":0.0,"amount":0},"staffId":"","staffName":""}],)"
            R"("discount":{"percent":5.0,"amount":0},"customer":{"id":"st00000001","name":"Ann Lee","phone":"",)"
            R"("email":"","note":"","balance":0,"number":"","dob":"","gender":"","bloodGroup":"","allergies":"",)"
            R"("address":"","classId":"","roll":"","guardian":"","admitted":"","active":true,"discount":0},)"
            R"("note":"Collect at noon","appointmentId":""})",
        later);
    Bill empty(kNoon);
    EXPECT_EQ(empty.id.size(), static_cast<std::size_t>(kIdLength));
    empty.id = "bi00000002";
    expectStoredForm(empty,
                     R"({"id":"bi00000002","createdAt":"2024-05-01T12:00:00.000","lines":[],)"
                     R"("discount":{"percent":0.0,"amount":0},"customer":null,"note":"","appointmentId":""})",
                     later);
    EXPECT_EQ(sampleBill().itemCount(), 3.0);
}

// A missing id is generated, but an id stored as an empty string stays empty. A createdAt that is
// text but no time falls back to the given now, a customer that is no object is dropped, and null
// for the note or the lines is accepted.
TEST(BillRecord, MissingValuesTakeTheirDefaults) {
    const LocalTime now{2024, 6, 2, 10, 15, 0, 0};
    const Bill bare = Bill::fromJson(Json::object(), now);
    EXPECT_EQ(bare.id.size(), static_cast<std::size_t>(kIdLength));
    EXPECT_EQ(bare.createdAt, now);
    EXPECT_TRUE(bare.lines.empty());
    EXPECT_EQ(bare.discount, kNoDiscount);
    EXPECT_FALSE(bare.customer.has_value());

    const Bill read = Bill::fromJson(
        parseJson(R"({"id":"","createdAt":"not a time","customer":"Ann","note":null,"lines":null})"), now);
    EXPECT_EQ(read.id, "");
    EXPECT_EQ(read.createdAt, now);
    EXPECT_FALSE(read.customer.has_value());
    // A time without seconds is still valid and reads them as zero.
    EXPECT_EQ(Bill::fromJson(parseJson(R"({"createdAt":"2024-05-01T08:00"})"), now).createdAt,
              (LocalTime{2024, 5, 1, 8, 0, 0, 0}));
}

// Bills do not convert as sales do: a quantity of "2" is refused here, though Sale::fromJson takes
// it. A line must also have a product that is an object.
TEST(BillRecord, StrictFieldsOfTheWrongKindFailTheRead) {
    // With a valid product in place, the field after it is what causes the refusal. Keep the texts
    // well-formed, as parseJson runs inside the same assertion.
    const std::string product = std::string(R"("product":)") + kPenJson;
    const std::string refused[] = {
        // the bill
        "[]",
        R"({"id":5})",
        R"({"createdAt":20240501})",
        R"({"lines":{}})",
        R"({"lines":[1]})",
        R"({"discount":10})",
        R"({"note":false})",
        R"({"appointmentId":[]})",
        // its lines
        R"({"lines":[{}]})",
        R"({"lines":[{"product":"Pen"}]})",
        R"({"lines":[{)" + product + R"(,"qty":"2"}]})",
        R"({"lines":[{)" + product + R"(,"unitPrice":"15"}]})",
        R"({"lines":[{)" + product + R"(,"discount":[]}]})",
        R"({"lines":[{)" + product + R"(,"staffId":1}]})",
        R"({"lines":[{)" + product + R"(,"staffName":true}]})",
        // their discounts
        R"({"discount":{"percent":"10"}})",
        R"({"discount":{"amount":true}})",
        R"({"lines":[{)" + product + R"(,"discount":{"percent":"5"}}]})",
    };
    for (const auto& stored : refused)
        EXPECT_THROW(Bill::fromJson(parseJson(stored), kNoon), JsonError) << stored;
}

}  // namespace
}  // namespace tessaro
