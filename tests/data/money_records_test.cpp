/*
 * Fixes the stored JSON of settings, products, stock moves, suppliers, account entries and fee
 * charges, down to member order and number spelling. Each record is built in code and held against
 * its literal text, and damaged or partial input is then read to see which default, limit or error
 * follows. Reading is mostly lenient; the members of a currency and the items of a list are where
 * a wrong kind throws JsonError.
 */
#include "app/data/money_records.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/data/ids.h"
#include "tests/data/record_fixture.h"

namespace tessaro {
namespace {

using test::expectStoredForm;

// Parses the text and builds the settings from it. A JsonError from either step reaches the
// caller, which the strict currency checks rely on.
Settings readSettings(const char* stored) {
    return Settings::fromJson(parseJson(stored));
}

TEST(SettingsRecord, StoredFormAndReadBack) {
    Settings s;
    // The defaults of a new Settings and those used by the reader for absent members must agree.
    // Changing one without the other fails here.
    EXPECT_EQ(Settings::fromJson(Json::object()), s);
    // Real-valued members keep a fraction even when whole, as in 0.0 and 5.0, while integer
    // members such as 80 have none.
    expectStoredForm(s, R"({"storeName":"My School","address":"","phone":"","taxId":"",)"
                        R"("currency":{"code":"USD","symbol":"$","decimals":2,"symbolAfter":false},)"
                        R"("taxMode":"exclusive","defaultTaxRate":0.0,"receiptFooter":"Thank you.",)"
                        R"("receiptWidthMm":80,"lowStockDefault":5.0,"cashierName":"","setupDone":false,)"
                        R"("language":"","passMark":40,"dueDay":10})");
    s.storeName = "Green Hill School";
    s.currency = Currency{"PKR", "Rs", 0, true};
    s.taxMode = TaxMode::inclusive;
    s.defaultTaxRate = 17.5;
    // An empty footer is a choice of its own and has to be stored as such, not replaced by "Thank
    // you.".
    s.receiptFooter = "";
    s.receiptWidthMm = 58;
    s.lowStockDefault = 0;
    s.cashierName = "Ali";
    s.setupDone = true;
    s.language = "ur";
    s.passMark = 33;
    s.dueDay = 28;
    expectStoredForm(s, R"({"storeName":"Green Hill School","address":"","phone":"","taxId":"",)"
                        R"("currency":{"code":"PKR","symbol":"Rs","decimals":0,"symbolAfter":true},)"
                        R"("taxMode":"inclusive","defaultTaxRate":17.5,"receiptFooter":"",)"
                        R"("receiptWidthMm":58,"lowStockDefault":0.0,"cashierName":"Ali","setupDone":true,)"
                        R"("language":"ur","passMark":33,"dueDay":28})");
}

TEST(SettingsRecord, ReadsTextsWithTheirDefaults) {
    // An empty store name falls back to the default, but an empty footer stays empty: for the
    // footer only an absent or null member does.
    EXPECT_EQ(readSettings(R"({"storeName":""})").storeName, "My School");
    EXPECT_EQ(readSettings(R"({})").receiptFooter, "Thank you.");
    EXPECT_EQ(readSettings(R"({"receiptFooter":null})").receiptFooter, "Thank you.");
    EXPECT_EQ(readSettings(R"({"receiptFooter":""})").receiptFooter, "");
    // The match is case-sensitive, and a word that is not recognised gives exclusive.
    EXPECT_EQ(readSettings(R"({"taxMode":"Inclusive"})").taxMode, TaxMode::exclusive);
    EXPECT_EQ(readSettings(R"({"taxMode":"inclusive"})").taxMode, TaxMode::inclusive);
    EXPECT_TRUE(readSettings(R"({"setupDone":true})").setupDone);
    EXPECT_FALSE(readSettings(R"({"setupDone":"true"})").setupDone);
}

TEST(SettingsRecord, LimitsNumbersToTheirRanges) {
    struct Case {
        const char* stored;
        int receiptWidthMm;
        int passMark;
        int dueDay;
        double lowStockDefault;
    };
    // The receipt width is 58 or 80, and other widths become 80 instead of the nearest: 57 gives
    // 80. The pass mark is held to 1 to 100 and the due day to 1 to 28, a day found in every
    // month. Unreadable text counts as 0 before the limits apply, so a pass mark of "abc" gives 1,
    // while null takes the default 40.
    const Case cases[] = {
        {R"({})", 80, 40, 10, 5},
        {R"({"receiptWidthMm":58})", 58, 40, 10, 5},
        {R"({"receiptWidthMm":57})", 80, 40, 10, 5},
        {R"({"receiptWidthMm":76})", 80, 40, 10, 5},
        {R"({"receiptWidthMm":"58"})", 58, 40, 10, 5},
        {R"({"passMark":0})", 80, 1, 10, 5},
        {R"({"passMark":150})", 80, 100, 10, 5},
        {R"({"passMark":"abc"})", 80, 1, 10, 5},
        {R"({"passMark":null})", 80, 40, 10, 5},
        {R"({"dueDay":31})", 80, 40, 28, 5},
        {R"({"dueDay":0})", 80, 40, 1, 5},
        {R"({"dueDay":1e300})", 80, 40, 28, 5},
        {R"({"lowStockDefault":0})", 80, 40, 10, 0},
        {R"({"lowStockDefault":"abc"})", 80, 40, 10, 0},
    };
    for (const auto& c : cases) {
        const Settings s = readSettings(c.stored);
        EXPECT_EQ(s.receiptWidthMm, c.receiptWidthMm) << c.stored;
        EXPECT_EQ(s.passMark, c.passMark) << c.stored;
        EXPECT_EQ(s.dueDay, c.dueDay) << c.stored;
        EXPECT_EQ(s.lowStockDefault, c.lowStockDefault) << c.stored;
    }
}

TEST(SettingsRecord, ReadsTheCurrencyStrictly) {
    struct Case {
        const char* stored;
        Currency currency;
    };
    // Each absent member takes its own default, so a lone code of EUR still has the symbol $.
    // Decimals lose their fraction and stop at 3: 2.7 gives 2, 5 gives 3. A currency that is not
    // an object at all is replaced whole by the default.
    const Case cases[] = {
        {R"({"currency":{"code":"EUR"}})", {"EUR", "$", 2, false}},
        {R"({"currency":{"decimals":5}})", {"USD", "$", 3, false}},
        {R"({"currency":{"decimals":2.7}})", {"USD", "$", 2, false}},
        {R"({"currency":"PKR"})", kDefaultCurrency},
        {R"({"currency":[1]})", kDefaultCurrency},
    };
    for (const auto& c : cases) EXPECT_EQ(readSettings(c.stored).currency, c.currency) << c.stored;

    // Inside a currency object a member of the wrong kind is an error for the whole settings, not
    // a reason to use its default.
    const char* refused[] = {
        R"({"currency":{"decimals":"2"}})",
        R"({"currency":{"code":1}})",
        R"({"currency":{"symbol":["$"]}})",
        R"({"currency":{"symbolAfter":"true"}})",
    };
    for (const char* stored : refused) EXPECT_THROW(readSettings(stored), JsonError) << stored;
}

// Uses a fixed id so that the stored text can be written out in the test. The tax rate of 0 is set
// on purpose and differs from no rate, and the stock has a fraction.
Product sampleProduct() {
    Product p("Maths Book", 45000);
    p.id = "pr00000001";
    p.sku = "MB-1";
    p.barcode = "4006381333931";
    p.category = "Books";
    p.cost = 30000;
    p.taxRate = 0;
    p.stock = 12.5;
    return p;
}

TEST(ProductRecord, StoredFormAndReadBack) {
    expectStoredForm(sampleProduct(),
                     R"({"id":"pr00000001","name":"Maths Book","sku":"MB-1","barcode":"4006381333931",)"
                     R"("category":"Books","unit":"pc","price":45000,"cost":30000,"taxRate":0.0,)"
                     R"("trackStock":true,"stock":12.5,"lowStockAt":null,"active":true,"isService":false,)"
                     R"("duration":0})");
    // The counterpart of the sample: no tax rate, so null is stored, but a low-stock limit, and
    // each flag the other way round.
    Product fee("Tuition", 500000);
    fee.id = "pr00000002";
    fee.unit = "month";
    fee.trackStock = false;
    fee.lowStockAt = 2;
    fee.active = false;
    fee.isService = true;
    fee.duration = 45;
    expectStoredForm(fee, R"({"id":"pr00000002","name":"Tuition","sku":"","barcode":"","category":"",)"
                          R"("unit":"month","price":500000,"cost":0,"taxRate":null,"trackStock":false,)"
                          R"("stock":0.0,"lowStockAt":2.0,"active":false,"isService":true,"duration":45})");
}

TEST(ProductRecord, ReadsOptionalsAndFlagsLeniently) {
    struct Case {
        const char* stored;
        std::optional<double> taxRate;
        std::string unit;
        bool isService;
    };
    // An absent or null tax rate means that none is set, while a stored 0 is a rate. Unreadable
    // text gives 0.0 and not nothing, so "abc" reads as a rate of zero. An empty unit becomes pc,
    // and only a real true marks a service.
    const Case cases[] = {
        {R"({"taxRate":null})", std::nullopt, "pc", false},
        {R"({})", std::nullopt, "pc", false},
        {R"({"taxRate":0})", 0.0, "pc", false},
        {R"({"taxRate":"abc"})", 0.0, "pc", false},
        {R"({"taxRate":"7.5","unit":""})", 7.5, "pc", false},
        {R"({"unit":"box","isService":"true"})", std::nullopt, "box", false},
        {R"({"isService":true})", std::nullopt, "pc", true},
    };
    for (const auto& c : cases) {
        const Product p = Product::fromJson(parseJson(c.stored));
        EXPECT_EQ(p.taxRate, c.taxRate) << c.stored;
        EXPECT_EQ(p.unit, c.unit) << c.stored;
        EXPECT_EQ(p.isService, c.isService) << c.stored;
    }
    const Product made("Pen", 100);
    EXPECT_EQ(made.unit, "pc");
    EXPECT_TRUE(made.trackStock);
    EXPECT_FALSE(made.taxRate.has_value());
}

TEST(ProductRecord, CopyGoesThroughTheStoredForm) {
    const Product original = sampleProduct();
    EXPECT_EQ(original.copy(), original);
    Product blankUnit = sampleProduct();
    blankUnit.unit = "";
    // An empty unit does not survive reading, so a copy can differ from its original in this
    // field.
    EXPECT_EQ(blankUnit.copy().unit, "pc");
}

TEST(StockMoveRecord, StoredFormAndReadBack) {
    // The time ends in 250 microseconds, which is why the stored text needs all six digits,
    // .000250.
    const StockMove m{"pr00000001", "Maths Book", -2,   MoveReason::sale, {2024, 5, 1, 9, 30, 15, 250},
                      "S-000042",   "",           30000};
    expectStoredForm(m,
                     R"({"productId":"pr00000001","productName":"Maths Book","delta":-2.0,"reason":"sale",)"
                     R"("time":"2024-05-01T09:30:15.000250","ref":"S-000042","note":"","unitCost":30000})");
}

TEST(StockMoveRecord, ReadsUnknownReasonAsAdjustAndBadTimeAsEpoch) {
    const StockMove m =
        StockMove::fromJson(parseJson(R"({"reason":"sold","time":"yesterday","delta":"1.5"})"));
    EXPECT_EQ(m.reason, MoveReason::adjust);
    // The fallback depends on the time zone of the machine, so it is compared with epochLocal()
    // and not with a fixed date.
    EXPECT_EQ(m.time, epochLocal());
    EXPECT_EQ(m.delta, 1.5);
    EXPECT_EQ(StockMove::fromJson(parseJson(R"({"reason":"count"})")).reason, MoveReason::count);
    EXPECT_EQ(StockMove::fromJson(parseJson(R"({"time":"2024-05-01"})")).time, LocalTime::date(2024, 5, 1));
}

TEST(SupplierRecord, StoredFormAndReadBack) {
    Supplier s("Book House");
    // A new supplier gets a generated id, different each time. Only its length can be checked, and
    // it is replaced by a fixed one before the text is compared.
    EXPECT_EQ(s.id.size(), static_cast<std::size_t>(kIdLength));
    s.id = "su00000001";
    s.phone = "555";
    s.balance = 120000;
    expectStoredForm(s,
                     R"({"id":"su00000001","name":"Book House","phone":"555","email":"","balance":120000})");
    // An empty stored id is replaced by a newly generated one, so reading the same text twice
    // gives two different ids.
    EXPECT_EQ(Supplier::fromJson(parseJson(R"({"id":""})")).id.size(), static_cast<std::size_t>(kIdLength));
}

TEST(AccountEntryRecord, StoredFormAndReadBack) {
    const AccountEntry e{"ae00000001",      std::string(kPartyCustomer), "st00000001", "Ann Lee", 250000,
                         PayMethod::mobile, {2024, 5, 3, 11, 0, 0, 0},   "May fees"};
    expectStoredForm(
        e, R"({"id":"ae00000001","party":"customer","partyId":"st00000001","partyName":"Ann Lee",)"
           R"("amount":250000,"method":"mobile","time":"2024-05-03T11:00:00.000","note":"May fees"})");
}

TEST(AccountEntryRecord, UnknownMethodIsCashAndEmptyIdStays) {
    const AccountEntry e = AccountEntry::fromJson(parseJson(R"({"id":"","method":"bank"})"));
    EXPECT_EQ(e.method, PayMethod::cash);
    // Unlike a supplier, an entry keeps an empty id as it was stored.
    EXPECT_EQ(e.id, "");
    EXPECT_EQ(AccountEntry::fromJson(parseJson(R"({"method":"credit"})")).method, PayMethod::credit);
}

TEST(FeeChargeRecord, StoredFormAndReadBack) {
    FeeCharge c("st00000001", "2024-05", {{"Tuition fee", 250000}, {"Lab fee", 5000}},
                {2024, 5, 1, 8, 0, 0, 0}, "");
    // The id is generated by the constructor, which takes none, and is then overwritten to make
    // the stored text predictable.
    EXPECT_EQ(c.id.size(), static_cast<std::size_t>(kIdLength));
    c.id = "fc00000001";
    expectStoredForm(c,
                     R"({"id":"fc00000001","studentId":"st00000001","month":"2024-05",)"
                     R"("items":[{"name":"Tuition fee","amount":250000},{"name":"Lab fee","amount":5000}],)"
                     R"("time":"2024-05-01T08:00:00.000","note":""})");
    EXPECT_EQ(c.total(), 255000);
    // A line may be negative, and its sign is kept in the stored form.
    expectStoredForm(FeeLine{"Bus", -100}, R"({"name":"Bus","amount":-100})");
}

TEST(FeeChargeRecord, TotalIsTheSumOfTheLinesAndCannotOverflow) {
    // The text "25" counts as 25 and the line without an amount as 0, so the total is 100 + 25 +
    // 0.
    const FeeCharge read = FeeCharge::fromJson(parseJson(R"({"items":[{"amount":100},{"amount":"25"},{}]})"));
    EXPECT_EQ(read.total(), 125);
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const FeeCharge huge("s", "", {{"a", kMax}, {"b", kMax}}, LocalTime{}, "");
    EXPECT_EQ(huge.total(), kMax);
    // The limit applies to the final sum and not after each line. The exact sum is kMax + kMax -
    // kMax, which is kMax; stopping at the limit after the second line would leave 0 once the
    // third is added.
    const FeeCharge back("s", "", {{"a", kMax}, {"b", kMax}, {"c", -kMax}}, LocalTime{}, "");
    EXPECT_EQ(back.total(), kMax);
    // One item that is not an object makes the whole charge unreadable, whereas items that are not
    // a list at all read as no lines.
    EXPECT_THROW(FeeCharge::fromJson(parseJson(R"({"items":[{"amount":1},2]})")), JsonError);
    EXPECT_TRUE(FeeCharge::fromJson(parseJson(R"({"items":{"amount":1}})")).items.empty());
}

}  // namespace
}  // namespace tessaro
