/*
 * Exercises reading stored documents back into memory: what the start-up load takes, how later
 * loads of single days, months and years join the data already there, and what happens to damaged
 * or misplaced records. The tests put JSON documents into a temporary folder, load them through a
 * store and compare the records, the store's sets of loaded periods and its reports of unread or
 * damaged documents. A store remembers the periods it has loaded, so tests with several cases
 * build a fresh one for each. Unless a test sets now, the clock stands at 2024-05-01 10:00, which
 * decides what is recent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/data/file_store.h"
#include "tests/data/store_fixture.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using namespace test;  // the store fixture and its record makers
using FileStoreLoadTest = test::StoreTest;

// Gives the text of a sales document with the pairs in the order given. Nothing is sorted or
// checked against a day, so a test can write repeated ids, unordered times and sales of another
// day. The records hold just id and time, so the load must accept sales without their other
// fields.
std::string salesDoc(std::initializer_list<std::pair<const char*, const char*>> idAndTime) {
    Json out = Json::array();
    for (const auto& [id, time] : idAndTime) out.push_back(Json{{"id", id}, {"time", time}});
    return encodeJson(out);
}

std::vector<std::string> saleIds(const DataSet& data) {
    std::vector<std::string> ids;
    for (const Sale& sale : data.sales) ids.push_back(sale.id);
    return ids;
}

TEST_F(FileStoreLoadTest, StartUpLoadsOnlyTheRecentPeriods) {
    struct Case {
        LocalTime now;
        std::set<std::string> days;
        std::set<std::string> months;
        std::set<std::string> entryYears;
        std::set<int> attendanceYears;
    };
    // The first case pins the edge of the recent days: 2024-01-30 is 92 days before 1 May and is
    // loaded, 2024-01-29 is 93 days before and is not. The second crosses a year: in January the
    // previous month is 2023-12, so the entries of 2023 are needed too, while attendance takes the
    // previous year in both cases. It also shows that a listed day later than now, 2024-05-01, is
    // still loaded.
    const Case cases[] = {
        {LocalTime{2024, 5, 1, 10},
         {"2024-01-30", "2024-05-01"},
         {"2024-05", "2024-04"},
         {"2024"},
         {2024, 2023}},
        {LocalTime{2024, 1, 15, 10},
         {"2024-01-29", "2024-01-30", "2024-05-01"},
         {"2024-01", "2023-12"},
         {"2024", "2023"},
         {2024, 2023}},
    };
    for (const auto& c : cases) {
        test::TempFolder scratch;
        DataFolder here(scratch.path());
        here.writeText("days.json", "[\"2024-01-29\",\"2024-01-30\",\"2024-05-01\"]");
        here.writeText("sales-2024-01-29.json", salesDoc({{"a", "2024-01-29T09:00:00.000"}}));
        here.writeText("sales-2024-01-30.json", salesDoc({{"b", "2024-01-30T09:00:00.000"}}));
        here.writeText("sales-2024-05-01.json", salesDoc({{"c", "2024-05-01T09:00:00.000"}}));
        FileStore fresh(DataFolder(scratch.path()), [&] { return c.now; });
        const DataSet data = fresh.loadAll(c.now);
        EXPECT_EQ(fresh.loadedSalesDays(), c.days);
        EXPECT_EQ(fresh.loadedMoveMonths(), c.months);
        EXPECT_EQ(fresh.loadedEntryYears(), c.entryYears);
        EXPECT_EQ(fresh.loadedAttendanceYears(), c.attendanceYears);
        // Each day's document holds one sale, so the number of sales must equal the number of
        // loaded days.
        EXPECT_EQ(data.sales.size(), c.days.size());
    }
}

TEST_F(FileStoreLoadTest, SalesAlreadyInMemoryAreNotAddedAgain) {
    // Ids are compared with what memory held before the load, not within the document: x is
    // skipped because memory has it, while both sales with id d are taken. Had the document's x of
    // 12:00 replaced the one of 07:00, it would stand last instead of first.
    putDoc("sales-2024-04-01.json", salesDoc({{"x", "2024-04-01T12:00:00.000"},
                                              {"d", "2024-04-01T08:00:00.000"},
                                              {"d", "2024-04-01T09:00:00.000"}}));
    DataSet data;
    data.sales.push_back(saleAt("x", at(2024, 4, 1, 7)));
    store.loadSalesDay(data, "2024-04-01");
    EXPECT_EQ(saleIds(data), (std::vector<std::string>{"x", "d", "d"}));  // by time; the memory's x kept
    EXPECT_EQ(data.sales.front().time, at(2024, 4, 1, 7));
}

TEST_F(FileStoreLoadTest, MovesAndEntriesGoBeforeMemoryThenIntoTimeOrder) {
    DataFolder here(temp.path());
    // The document lists m2 before m1, and memory's record has the same time as m2. Putting the
    // document in front gives m2, m1, m3, mem; sorting that by time without disturbing ties gives
    // m1, m2, mem, m3. An unstable sort could swap m2 and mem.
    here.writeText("moves-2024-03.json", encodeJson(Json::array({moveAt("m2", at(2024, 3, 2)).toJson(),
                                                                 moveAt("m1", at(2024, 3, 1)).toJson(),
                                                                 moveAt("m3", at(2024, 3, 9)).toJson()})));
    here.writeText("entries-2023.json", encodeJson(Json::array({entryAt("e1", at(2023, 6, 1)).toJson()})));
    DataSet data;
    data.moves.push_back(moveAt("mem", at(2024, 3, 2)));
    data.entries.push_back(entryAt("mem", at(2024, 1, 1)));
    store.loadMovesMonth(data, "2024-03");
    store.loadEntriesYear(data, "2023");
    std::vector<std::string> refs;
    for (const StockMove& m : data.moves) refs.push_back(m.ref);
    EXPECT_EQ(refs, (std::vector<std::string>{"m1", "m2", "mem", "m3"}));  // equal times keep document first
    ASSERT_EQ(data.entries.size(), 2u);
    EXPECT_EQ(data.entries.front().id, "e1");
}

// The start-up load joins the recent days once: a sale of an earlier day wins over one of the same id in a
// later day, sales repeated inside one day are all taken, and the whole list ends in time order, equal times
// in the order of the days.
TEST_F(FileStoreLoadTest, StartUpJoinsTheDaysInTimeOrderAndKeepsTheEarlierDaysSale) {
    now = LocalTime{2024, 5, 3, 10};
    putDoc("days.json", R"(["2024-05-01","2024-05-02","2024-05-03"])");
    putDoc("sales-2024-05-01.json", salesDoc({{"a", "2024-05-01T09:00:00.000"},
                                              {"b", "2024-05-01T08:00:00.000"},
                                              {"b", "2024-05-02T07:00:00.000"}}));
    putDoc("sales-2024-05-02.json",
           salesDoc({{"b", "2024-05-02T06:00:00.000"}, {"c", "2024-05-01T09:00:00.000"}}));
    putDoc("sales-2024-05-03.json",
           salesDoc({{"c", "2024-05-03T09:00:00.000"}, {"d", "2024-05-01T09:00:00.000"}}));
    const DataSet data = store.loadAll(now);
    // The first day gives a at 09:00, b at 08:00 and the b dated 2 May 07:00. The second day's b
    // is dropped, as an earlier day has that id, and its c is taken; the third day's c is dropped
    // and its d taken. Then a, c and d share 1 May 09:00 and keep the order of their days.
    EXPECT_EQ(saleIds(data), (std::vector<std::string>{"b", "a", "c", "d", "b"}));
    // The ids alone would look the same if the second day's b of 06:00 had been taken in place of
    // this one, so the time is checked as well.
    EXPECT_EQ(data.sales.back().time, (LocalTime{2024, 5, 2, 7}));
    // Every one of these days holds a sale of another day or a sale id of an earlier day: partly read.
    EXPECT_EQ(store.damagedDocs(),
              (std::vector<DamagedDoc>{{"sales-2024-05-01.json", DamagedDoc::How::partlyRead},
                                       {"sales-2024-05-02.json", DamagedDoc::How::partlyRead},
                                       {"sales-2024-05-03.json", DamagedDoc::How::partlyRead}}));
}

// A record found in another period's document, or a sale id found in two days, stays in memory; the next
// write of the period writes only its own records, so the document counts as partly read: named in the
// warning and set aside, byte for byte, before it is overwritten.
TEST_F(FileStoreLoadTest, RecordsInTheWrongPeriodOrTwiceAreKeptAndTheirDocumentIsSetAside) {
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
        std::function<void(FileStore&, DataSet&)> load;   // after the start-up load
        std::function<void(FileStore&, DataSet&)> write;  // the next write of the period
        std::function<bool(const DataSet&)> kept;
    };
    // Both id and time must match, because the id "own" can occur in two days and the test must
    // tell which of the two sales was kept. The outer lambda copies its arguments, since the
    // predicate it returns is called long after hasSale has ended.
    const auto hasSale = [](const char* id, LocalTime time) {
        return [=](const DataSet& data) {
            return std::any_of(data.sales.begin(), data.sales.end(),
                               [&](const Sale& s) { return s.id == id && s.time == time; });
        };
    };
    // For periods that the start-up load already reads. The document of 2024-01-11 is older than
    // the recent days, so its case has to load that day itself.
    const auto noLoad = [](FileStore&, DataSet&) {};
    const Case cases[] = {
        {"a sale of 10 April in the 11 April document (recent)", "sales-2024-04-11.json",
         salesDoc({{"own", "2024-04-11T09:00:00.000"}, {"early", "2024-04-10T09:00:00.000"}}), noLoad,
         [](FileStore& s, DataSet& d) { s.save(d, DocRef::salesDay(at(2024, 4, 11))); },
         hasSale("early", at(2024, 4, 10))},
        {"a sale of 10 March in the 11 March document (older)", "sales-2024-01-11.json",
         salesDoc({{"own", "2024-01-11T09:00:00.000"}, {"early", "2024-01-10T09:00:00.000"}}),
         [](FileStore& s, DataSet& d) { s.loadSalesDay(d, "2024-01-11"); },
         [](FileStore& s, DataSet& d) { s.save(d, DocRef::salesDay(at(2024, 1, 11))); },
         hasSale("early", at(2024, 1, 10))},
        {"a sale id in two days", "sales-2024-04-12.json",
         salesDoc({{"own2", "2024-04-12T09:00:00.000"}, {"own", "2024-04-12T10:00:00.000"}}), noLoad,
         [](FileStore& s, DataSet& d) { s.save(d, DocRef::salesDay(at(2024, 4, 12))); },
         hasSale("own", at(2024, 4, 11))},
        {"a move of March in the April document", "moves-2024-04.json",
         encodeJson(Json::array(
             {moveAt("own", at(2024, 4, 2)).toJson(), moveAt("early", at(2024, 3, 30)).toJson()})),
         noLoad, [](FileStore& s, DataSet& d) { s.save(d, DocRef::movesMonth(at(2024, 4, 2))); },
         [](const DataSet& d) {
             return std::any_of(d.moves.begin(), d.moves.end(),
                                [](const StockMove& m) { return m.ref == "early"; });
         }},
        {"an entry of 2023 in the 2024 document", "entries-2024.json",
         encodeJson(Json::array(
             {entryAt("own", at(2024, 2, 2)).toJson(), entryAt("early", at(2023, 12, 30)).toJson()})),
         noLoad, [](FileStore& s, DataSet& d) { s.save(d, DocRef::entriesYear(at(2024, 2, 2))); },
         [](const DataSet& d) {
             return std::any_of(d.entries.begin(), d.entries.end(),
                                [](const AccountEntry& e) { return e.id == "early"; });
         }},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so documents and set-aside copies of the previous case must
        // go first; otherwise they would be loaded again here.
        for (const auto& entry : fs::directory_iterator(folder.directory())) fs::remove_all(entry.path());
        putDoc("days.json", R"(["2024-01-11","2024-04-11","2024-04-12"])");
        // The day before, whose sale "own" comes first.
        putDoc("sales-2024-04-11.json", salesDoc({{"own", "2024-04-11T09:00:00.000"}}));
        // Written after the default document of 11 April, so that the first case, which uses the
        // same name, replaces it.
        putDoc(c.name, c.bytes);
        FileStore fresh(DataFolder(temp.path()), [this] { return now; });
        DataSet data = fresh.loadAll(now);
        c.load(fresh, data);
        EXPECT_TRUE(c.kept(data)) << c.what;
        const auto& damaged = fresh.damagedDocs();
        EXPECT_NE(std::find(damaged.begin(), damaged.end(), DamagedDoc{c.name, DamagedDoc::How::partlyRead}),
                  damaged.end())
            << c.what;

        // The write must come after the checks above: it replaces the document with the period's
        // own records, and the original bytes then remain only in the set-aside copy. That copy's
        // name ends in the time of the store's clock, 2024-05-01 10:00:00 giving 20240501-100000.
        c.write(fresh, data);
        EXPECT_EQ(test::readBytes(folder.directory() / (c.name + ".json.unreadable-20240501-100000")),
                  c.bytes)
            << c.what;
    }
}

// Loads of single periods, one after another, in either direction of time.
TEST_F(FileStoreLoadTest, PeriodsLoadedInAnyOrderEndInTimeOrder) {
    DataFolder here(temp.path());
    for (int month : {1, 2, 3}) {
        const LocalTime t = at(2024, month, 10);
        // Each month's document holds its later move first, so the order inside a document is
        // tested along with the order between months.
        here.writeText(
            "moves-2024-0" + std::to_string(month) + ".json",
            encodeJson(Json::array({moveAt("m" + std::to_string(month) + "b", t.addDays(1)).toJson(),
                                    moveAt("m" + std::to_string(month) + "a", t).toJson()})));
        here.writeText("sales-2024-0" + std::to_string(month) + "-10.json",
                       encodeJson(Json::array({saleAt("s" + std::to_string(month), t).toJson()})));
    }
    DataSet data;
    // Starting in the middle makes the next load go forward in time and the last one go back, so
    // neither adding at the end nor adding at the front would be enough alone.
    for (const char* month : {"2024-02", "2024-03", "2024-01"}) store.loadMovesMonth(data, month);
    for (const char* day : {"2024-02-10", "2024-01-10", "2024-03-10"}) store.loadSalesDay(data, day);
    std::vector<std::string> refs;
    for (const StockMove& m : data.moves) refs.push_back(m.ref);
    EXPECT_EQ(refs, (std::vector<std::string>{"m1a", "m1b", "m2a", "m2b", "m3a", "m3b"}));
    EXPECT_EQ(saleIds(data), (std::vector<std::string>{"s1", "s2", "s3"}));
}

TEST_F(FileStoreLoadTest, AttendanceInMemoryWinsOverTheDocument) {
    DataFolder here(temp.path());
    here.writeText(
        "attendance-2024.json",
        encodeJson(Json::array({AttendanceDay("c1", "2024-03-01", {{"s1", Mark::absent}}).toJson(),
                                AttendanceDay("c1", "2024-03-02", {{"s1", Mark::late}}).toJson()})));
    DataSet data;
    // The key joins the record's first two values with a bar, and the loaded records are filed
    // under the same form. For 2024-03-01 the key is taken, so memory's present stays and the
    // document's absent is ignored; 2024-03-02 is free, so the document's record is added.
    data.attendance.put("c1|2024-03-01", AttendanceDay("c1", "2024-03-01", {{"s1", Mark::present}}));
    store.loadAttendanceYear(data, 2024);
    ASSERT_EQ(data.attendance.size(), 2u);
    EXPECT_EQ(data.attendance.find("c1|2024-03-01")->marks.at("s1"), Mark::present);
    EXPECT_EQ(data.attendance.find("c1|2024-03-02")->marks.at("s1"), Mark::late);
}

TEST_F(FileStoreLoadTest, WhatFailsTheLoadAndWhatLoadsAsNothing) {
    struct Case {
        const char* what;
        const char* doc;
        const char* bytes;
        bool fails;
    };
    // A document that is broken as text or has the wrong outer kind loads as nothing and is
    // reported as unread. A wrong kind further inside, such as a number among the products, throws
    // and fails the whole load. The days list is stricter: even a wrong outer kind throws. The
    // damaged sales day has no days list beside it, so the store finds the day from the document's
    // name.
    const Case cases[] = {
        {"held bill with lines as an object", "held.json", "[{\"id\":\"h\",\"lines\":{}}]", true},
        {"currency code of the wrong kind", "settings.json", "{\"currency\":{\"code\":5}}", true},
        {"products element that is not an object", "products.json", "[5]", true},
        {"days holding a number", "days.json", "[\"2024-05-01\",5]", true},
        {"days that is not a list", "days.json", "{}", true},
        {"products as an object", "products.json", "{\"id\":\"p\",\"name\":\"Pen\"}", false},
        {"settings as a list", "settings.json", "[]", false},
        {"counters as a list", "counters.json", "[1]", false},
        {"damaged sales day", "sales-2024-05-01.json", "[{", false},
    };
    for (const auto& c : cases) {
        test::TempFolder scratch;
        DataFolder here(scratch.path());
        here.writeText(c.doc, c.bytes);
        FileStore fresh(DataFolder(scratch.path()), [this] { return now; });
        if (c.fails) {
            EXPECT_THROW(fresh.loadAll(now), JsonError) << c.what;
            continue;
        }
        const DataSet data = fresh.loadAll(now);
        EXPECT_TRUE(data.products.empty() && data.sales.empty()) << c.what;
        EXPECT_EQ(data.settings, Settings{}) << c.what;
        // The whole set is compared, so documents that are merely absent from the folder must not
        // be reported as unread.
        EXPECT_EQ(fresh.unreadDocs(), std::set<std::string>{c.doc}) << c.what;
    }
}

TEST_F(FileStoreLoadTest, CountersTakeWholeNumbersOnly) {
    // A fraction is cut off, not rounded, so 41.9 gives 41. Text is not converted even when it
    // spells a number: "7" gives 0, and the counter still exists. Negative numbers are kept.
    putDoc("counters.json", "{\"sale\":41.9,\"refund\":\"7\",\"x\":-2}");
    const DataSet data = store.loadAll(now);
    EXPECT_EQ(*data.counters.find("sale"), 41);
    EXPECT_EQ(*data.counters.find("refund"), 0);
    EXPECT_EQ(*data.counters.find("x"), -2);
}

TEST_F(FileStoreLoadTest, WithoutADaysListTheSalesDocumentsGiveTheDays) {
    putDoc("sales-2024-04-30.json", salesDoc({{"a", "2024-04-30T09:00:00.000"}}));
    putDoc("sales-2024-05-01.json", salesDoc({{"b", "2024-05-01T09:00:00.000"}}));
    putDoc("sales-2023-01-01.json", salesDoc({{"old", "2023-01-01T09:00:00.000"}}));
    struct Case {
        const char* what;
        std::optional<std::string> days;
    };
    // The order matters: the first case needs the folder without a days list, and the damaged list
    // put there by the second is still in place for the steps after the loop.
    const Case cases[] = {{"missing", std::nullopt}, {"not JSON", "[\"2024-"}};
    for (const auto& c : cases) {
        if (c.days) putDoc("days.json", *c.days);
        FileStore fresh(DataFolder(temp.path()), [this] { return now; });
        const DataSet data = fresh.loadAll(now);
        // The rebuilt list names every day that has a sales document, however old, but the sales
        // of 2023-01-01 stay unloaded because that day is not recent.
        EXPECT_EQ(fresh.days(), (std::vector<std::string>{"2023-01-01", "2024-04-30", "2024-05-01"}))
            << c.what;
        EXPECT_EQ(saleIds(data), (std::vector<std::string>{"a", "b"})) << c.what;
    }

    // The rebuilt list is what the next new day writes; the damaged one is kept aside.
    FileStore fresh(DataFolder(temp.path()), [this] { return now; });
    DataSet data = fresh.loadAll(now);
    data.sales.push_back(saleAt("c", at(2024, 5, 2)));
    // Saving a day that the list does not yet have also writes days.json. The sale is added to the
    // data first, because the store takes the day's records from there.
    fresh.save(data, DocRef::salesDay(at(2024, 5, 2)));
    EXPECT_EQ(doc("days.json"), Json::array({"2023-01-01", "2024-04-30", "2024-05-01", "2024-05-02"}));
    EXPECT_EQ(test::readBytes(folder.directory() / "days.json.json.unreadable-20240501-100000"), "[\"2024-");
}

TEST_F(FileStoreLoadTest, AbsentDaysListWithoutSalesGivesNoDays) {
    const DataSet data = store.loadAll(now);
    EXPECT_TRUE(store.days().empty());
    EXPECT_TRUE(data.sales.empty());
}

TEST_F(FileStoreLoadTest, RangeLoadsEachListedDayOnce) {
    putDoc("days.json", "[\"2023-01-01\",\"2023-01-02\",\"2023-02-01\"]");
    putDoc("sales-2023-01-01.json", salesDoc({{"a", "2023-01-01T09:00:00.000"}}));
    putDoc("sales-2023-01-02.json", salesDoc({{"b", "2023-01-02T09:00:00.000"}}));
    putDoc("sales-2023-02-01.json", salesDoc({{"c", "2023-02-01T09:00:00.000"}}));
    // The days of 2023 are far from recent, so start-up takes the list but none of the sales, and
    // the range load has to bring them in.
    DataSet data = store.loadAll(now);
    EXPECT_TRUE(data.sales.empty());

    // Covers the first two listed days; 2023-02-01 lies outside, so c must not appear.
    store.loadSalesRange(data, at(2023, 1, 1, 0), at(2023, 1, 2, 23));
    EXPECT_EQ(saleIds(data), (std::vector<std::string>{"a", "b"}));
    // Asking again reads nothing, even when the documents changed since.
    putDoc("sales-2023-01-02.json", salesDoc({{"z", "2023-01-02T10:00:00.000"}}));
    store.loadSalesRange(data, at(2023, 1, 1, 0), at(2023, 1, 2, 23));
    EXPECT_EQ(saleIds(data), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileStoreLoadTest, MissingPeriodDocumentIsMarkedLoaded) {
    DataSet data;
    store.loadMovesMonth(data, "2020-01");
    EXPECT_TRUE(store.loadedMoveMonths().count("2020-01"));
    // The document appears only after its month was marked as loaded, so the same store does not
    // look for it again and the second load adds nothing.
    putDoc("moves-2020-01.json", encodeJson(Json::array({moveAt("m", at(2020, 1, 1)).toJson()})));
    store.loadMovesMonth(data, "2020-01");
    EXPECT_TRUE(data.moves.empty());
}

}  // namespace
}  // namespace tessaro
