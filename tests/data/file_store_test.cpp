#include "app/data/file_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <system_error>

#include "app/data/doc_write.h"
#include "app/data/file_io.h"
#include "tests/data/store_fixture.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using namespace test;  // the store fixture and its record makers
using FileStoreTest = test::StoreTest;

std::vector<std::string> idsOf(const Json& array) {
    std::vector<std::string> ids;
    for (const Json& element : array) ids.push_back(element.value("id", element.value("ref", "")));
    return ids;
}

TEST_F(FileStoreTest, ReadDocGivesTheValueOrNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<Json> value;
    };
    const Case cases[] = {
        {"array", "[1,2]", Json::array({1, 2})},
        {"empty file", "", std::nullopt},
        {"not JSON", "[1,", std::nullopt},
        {"malformed UTF-8", "[\"\xff\"]", std::nullopt},
    };
    for (const auto& c : cases) {
        putDoc("x", c.bytes);
        EXPECT_EQ(store.readDoc("x"), c.value) << c.what;
    }
    EXPECT_EQ(store.readDoc("missing"), std::nullopt);
}

TEST_F(FileStoreTest, CollectionsRoundTripThroughTheirDocuments) {
    DataSet data;
    data.settings.storeName = "Hill School";
    Product book("Book", 500);
    data.products.put(book.id, book);
    Student ann("Ann");
    data.students.put(ann.id, ann);
    Supplier paper("Paper Co");
    data.suppliers.put(paper.id, paper);
    data.counters.put("sale", 41);
    data.shifts.emplace_back(at(2024, 5, 1), 1000, "Kim");
    data.heldBills.emplace_back(at(2024, 5, 1));
    StaffMember kim("Kim", 3);
    data.staff.put(kim.id, kim);
    ClassGroup grade1("Grade 1", 0);
    data.classes.put(grade1.id, grade1);
    data.charges.emplace_back(ann.id, "2024-05", std::vector<FeeLine>{{"Tuition", 3000}}, at(2024, 5, 1), "");
    Exam exam("Term 1", grade1.id, "2024-05-01", {ExamSubject("Maths", 100)});
    data.exams.put(exam.id, exam);

    store.save(data, DocRef::of(DocRef::Kind::settings));
    store.save(data, DocRef::of(DocRef::Kind::products));
    store.save(data, DocRef::of(DocRef::Kind::students));
    store.save(data, DocRef::of(DocRef::Kind::suppliers));
    store.save(data, DocRef::of(DocRef::Kind::counters));
    store.save(data, DocRef::of(DocRef::Kind::shifts));
    store.save(data, DocRef::of(DocRef::Kind::heldBills));
    store.save(data, DocRef::of(DocRef::Kind::staff));
    store.save(data, DocRef::of(DocRef::Kind::classes));
    store.save(data, DocRef::of(DocRef::Kind::charges));
    store.save(data, DocRef::of(DocRef::Kind::exams));
    for (const char* name :
         {"settings.json", "products.json", "customers.json", "suppliers.json", "counters.json",
          "shifts.json", "held.json", "staff.json", "classes.json", "charges.json", "exams.json"}) {
        EXPECT_TRUE(hasDoc(name)) << name;
    }

    FileStore fresh(DataFolder(temp.path()), [this] { return now; });
    const DataSet loaded = fresh.loadAll(now);
    EXPECT_EQ(loaded.settings, data.settings);
    EXPECT_EQ(loaded.products, data.products);
    EXPECT_EQ(loaded.students, data.students);
    EXPECT_EQ(loaded.suppliers, data.suppliers);
    EXPECT_EQ(loaded.counters, data.counters);
    EXPECT_EQ(loaded.shifts, data.shifts);
    EXPECT_EQ(loaded.heldBills, data.heldBills);
    EXPECT_EQ(loaded.staff, data.staff);
    EXPECT_EQ(loaded.classes, data.classes);
    EXPECT_EQ(loaded.charges, data.charges);
    EXPECT_EQ(loaded.exams, data.exams);
}

TEST_F(FileStoreTest, ShiftsDocumentHoldsTheLast200) {
    DataSet data;
    for (int i = 1; i <= 250; ++i) data.shifts.emplace_back(at(2024, 1, 1), i, "");
    store.save(data, DocRef::of(DocRef::Kind::shifts));
    const Json saved = doc("shifts.json");
    ASSERT_EQ(saved.size(), 200u);
    EXPECT_EQ(saved.front()["openingFloat"], 51);
    EXPECT_EQ(saved.back()["openingFloat"], 250);
}

TEST_F(FileStoreTest, FailedSaveKeepsThePreviousDocument) {
    DataSet data;
    Product small("Pen", 100);
    data.products.put(small.id, small);
    store.save(data, DocRef::of(DocRef::Kind::products));
    const std::string before = docBytes("products.json");

    Product huge(std::string(kMaxDocumentBytes, 'x'), 1);
    data.products.put(huge.id, huge);
    EXPECT_THROW(store.save(data, DocRef::of(DocRef::Kind::products)), DocumentTooLarge);
    EXPECT_EQ(docBytes("products.json"), before);
}

// Ten years of monthly fees of a 2,000-student school; the fee operations of a real school must not start
// failing once charges.json has grown past a few years.
TEST_F(FileStoreTest, TenYearsOfMonthlyFeesSaveAndLoad) {
    DataSet data;
    for (int year = 2016; year < 2026; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const std::string key = std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month);
            for (int student = 0; student < 2000; ++student) {
                data.charges.emplace_back("stu-" + std::to_string(100000 + student), key,
                                          std::vector<FeeLine>{{"Tuition", 350000}}, at(year, month, 1), "");
            }
        }
    }
    store.save(data, DocRef::of(DocRef::Kind::charges));
    EXPECT_GT(docBytes("charges.json").size(), 32u << 20);
    FileStore fresh(DataFolder(temp.path()), [this] { return now; });
    const DataSet loaded = fresh.loadAll(now);
    EXPECT_EQ(loaded.charges.size(), 240'000u);
    EXPECT_EQ(loaded.charges.back(), data.charges.back());
    EXPECT_TRUE(fresh.unreadDocs().empty());
}

// A payment's two documents, with one write-side step failing (a full disk, an I/O error) at each point in
// turn: the failed save changes neither document and leaves no temporary file, or, when only a rename failed,
// the next start finishes it; the next save after the failure writes both.
TEST_F(FileStoreTest, SaveOfSeveralDocumentsIsWholeOrNothingWhenAStepFails) {
    const auto payment = [](DataSet& data, std::int64_t balance) {
        Student ann("Ann");
        ann.id = "s1";
        ann.balance = balance;
        data.students.put(ann.id, ann);
        data.entries.clear();
        if (balance < 0) data.entries.push_back(entryAt("e1", at(2024, 5, 1)));
    };
    const DocRefs docs{DocRef::of(DocRef::Kind::students), DocRef::entriesYear(at(2024, 5, 1))};
    const auto state = [&] { return docBytes("customers.json") + "|" + docBytes("entries-2024.json"); };
    const auto leftovers = [&] {
        std::vector<std::string> out = filesStartingWith("pending-commit");
        for (const std::string& name : filesStartingWith("")) {
            if (name.ends_with(".tmp")) out.push_back(name);
        }
        return out;
    };

    for (int failAt = 1;; ++failAt) {
        for (const auto& entry : fs::directory_iterator(folder.directory())) fs::remove_all(entry.path());
        DataSet data;
        payment(data, 0);
        store.save(data, docs);
        const std::string before = state();
        payment(data, -1000);

        int steps = 0;
        bool failed = false;
        setFileStepHook([&](FileStep, const fs::path& path) {
            if (++steps == failAt) {
                failed = true;
                throw std::system_error(ENOSPC, std::generic_category(), path.string());
            }
        });
        bool threw = false;
        try {
            store.save(data, docs);
        } catch (const std::system_error&) {
            threw = true;
        }
        setFileStepHook({});
        if (!failed) break;  // every step has failed once

        // Before the commit point nothing is left; after it only the removal of the record may fail, quietly.
        const bool renamesBegan = filesStartingWith("pending-commit").size() == 1;
        if (threw && !renamesBegan) {
            EXPECT_EQ(state(), before) << "step " << failAt;
            EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "step " << failAt;
        }
        if (!threw) {
            EXPECT_NE(state(), before) << "step " << failAt;
        }
        FileStore fresh(DataFolder(temp.path()), [this] { return now; });
        const DataSet found = fresh.loadAll(now);
        const bool paid = found.students.find("s1")->balance == -1000;
        EXPECT_EQ(found.entries.size(), paid ? 1u : 0u) << "step " << failAt;
        EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "step " << failAt;

        // What a failed save owes is written by the next one.
        store.save(data, docs);
        FileStore after(DataFolder(temp.path()), [this] { return now; });
        const DataSet retried = after.loadAll(now);
        EXPECT_EQ(retried.students.find("s1")->balance, -1000) << "step " << failAt;
        EXPECT_EQ(retried.entries.size(), 1u) << "step " << failAt;
    }
}

// A document's pieces go to the disk while later ones are still being written: a record that cannot be
// written, however late in the list, still leaves every document of the save as it was, and nothing beside.
TEST_F(FileStoreTest, SaveOfSeveralDocumentsFailingInALaterPieceLeavesEveryDocument) {
    DataSet data;
    Student ann("Ann");
    data.students.put(ann.id, ann);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < 3 * kRecordsPerPiece; ++i) {
        Product item("Item " + std::to_string(i), 100);
        ids.push_back(item.id);
        data.products.put(item.id, item);
    }
    const DocRefs docs{DocRef::of(DocRef::Kind::students), DocRef::of(DocRef::Kind::products)};
    store.save(data, docs);
    const auto before = snapshot();

    data.students.find(ann.id)->balance = 500;
    for (const std::size_t bad : {std::size_t{0}, 2 * kRecordsPerPiece + 7}) {
        data.products.find(ids[bad])->stock = std::numeric_limits<double>::quiet_NaN();
        EXPECT_THROW(store.save(data, docs), JsonError) << bad;
        EXPECT_EQ(snapshot(), before) << bad;
        data.products.find(ids[bad])->stock = 0;
    }
    store.save(data, docs);
    EXPECT_EQ(doc("customers.json")[0]["balance"], 500);
    EXPECT_EQ(doc("products.json").size(), ids.size());
}

TEST_F(FileStoreTest, FirstSaleOfADayListsTheDaySecondDoesNot) {
    DataSet data;
    data.sales.push_back(saleAt("a", at(2024, 5, 3)));
    store.save(data, DocRef::salesDay(at(2024, 5, 3)));
    data.sales.push_back(saleAt("b", at(2024, 5, 1)));
    store.save(data, DocRef::salesDay(at(2024, 5, 1)));
    EXPECT_EQ(doc("days.json"), Json::array({"2024-05-01", "2024-05-03"}));
    EXPECT_EQ(store.days(), (std::vector<std::string>{"2024-05-01", "2024-05-03"}));

    fs::remove(file("days.json"));
    data.sales.push_back(saleAt("c", at(2024, 5, 1, 11)));
    store.save(data, DocRef::salesDay(at(2024, 5, 1, 11)));
    EXPECT_FALSE(hasDoc("days.json"));
    EXPECT_EQ(idsOf(doc("sales-2024-05-01.json")), (std::vector<std::string>{"b", "c"}));
}

// The list is written before the day's document, and only a written list is kept: otherwise a failed write of
// days.json would leave the day on disk but unlisted, for good.
TEST_F(FileStoreTest, DayIsNeverOnDiskWithoutBeingListed) {
    DataSet data;
    data.sales.push_back(saleAt("a", at(2024, 5, 1)));
    fs::create_directories(file("days.json").string() + ".tmp");
    EXPECT_THROW(store.save(data, DocRef::salesDay(at(2024, 5, 1))), std::system_error);
    EXPECT_FALSE(hasDoc("sales-2024-05-01.json"));
    EXPECT_TRUE(store.days().empty());

    fs::remove(file("days.json").string() + ".tmp");
    store.save(data, DocRef::salesDay(at(2024, 5, 1)));
    EXPECT_EQ(doc("days.json"), Json::array({"2024-05-01"}));
    EXPECT_TRUE(hasDoc("sales-2024-05-01.json"));
}

TEST_F(FileStoreTest, PeriodSavesKeepRecordsThatAreOnlyOnDisk) {
    struct Case {
        const char* doc;
        std::function<void(DataSet&, const std::string&)> add;
        std::function<void(FileStore&, DataSet&)> save;
    };
    const Case cases[] = {
        {"sales-2024-05-01.json",
         [](DataSet& d, const std::string& id) { d.sales.push_back(saleAt(id, at(2024, 5, 1))); },
         [](FileStore& s, DataSet& d) { s.save(d, DocRef::salesDay(at(2024, 5, 1))); }},
        {"moves-2024-05.json",
         [](DataSet& d, const std::string& id) { d.moves.push_back(moveAt(id, at(2024, 5, 1))); },
         [](FileStore& s, DataSet& d) { s.save(d, DocRef::movesMonth(at(2024, 5, 1))); }},
        {"entries-2024.json",
         [](DataSet& d, const std::string& id) { d.entries.push_back(entryAt(id, at(2024, 5, 1))); },
         [](FileStore& s, DataSet& d) { s.save(d, DocRef::entriesYear(at(2024, 5, 1))); }},
    };
    for (const auto& c : cases) {
        test::TempFolder scratch;
        {
            FileStore earlier(DataFolder(scratch.path()), [this] { return now; });
            DataSet data;
            c.add(data, "old");
            c.save(earlier, data);
        }
        // A later session that never loaded the period (an old month, or a start-up that did not reach it).
        FileStore later(DataFolder(scratch.path()), [this] { return now; });
        DataSet data;
        c.add(data, "new");
        c.save(later, data);
        DataFolder check(scratch.path());
        std::vector<std::string> ids = idsOf(parseJson(*check.readText(c.doc)));
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<std::string>{"new", "old"})) << c.doc;
    }
}

TEST_F(FileStoreTest, SavingAttendanceOfAnUnloadedYearKeepsItsDays) {
    DataSet first;
    first.attendance.put("c1|2023-03-01", AttendanceDay("c1", "2023-03-01", {{"s1", Mark::present}}));
    store.save(first, DocRef::attendanceYear(2023));

    FileStore later(DataFolder(temp.path()), [this] { return now; });
    DataSet data;
    data.attendance.put("c1|2023-03-02", AttendanceDay("c1", "2023-03-02", {{"s1", Mark::absent}}));
    data.attendance.put("c1|2024-03-02", AttendanceDay("c1", "2024-03-02", {{"s1", Mark::absent}}));
    later.save(data, DocRef::attendanceYear(2023));
    const Json saved = doc("attendance-2023.json");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]["date"], "2023-03-02");
    EXPECT_EQ(saved[1]["date"], "2023-03-01");
}

// Whatever made a document unreadable, its bytes survive the save that replaces it.
TEST_F(FileStoreTest, UnreadableCustomersDocumentSurvivesASaveByteForByte) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"not JSON", "[{\"id\":\"s1\",\"name\":\"Ann\""},
        {"malformed UTF-8", "[{\"id\":\"s1\",\"name\":\"An\xff\"}]"},
        {"over the size limit", "[" + std::string(kMaxDocumentBytes, ' ') + "]"},
        {"an object instead of a list", "{\"id\":\"s1\",\"name\":\"Ann\"}"},
    };
    for (const auto& c : cases) {
        test::TempFolder scratch;
        DataFolder here(scratch.path());
        test::writeBytes(here.fileFor("customers.json"), c.bytes);
        FileStore fresh(DataFolder(scratch.path()), [this] { return now; });
        DataSet data = fresh.loadAll(now);
        EXPECT_TRUE(data.students.empty()) << c.what;
        EXPECT_EQ(fresh.damagedDocs(),
                  (std::vector<DamagedDoc>{{"customers.json", DamagedDoc::How::unreadable}}))
            << c.what;

        Student bob("Bob");
        data.students.put(bob.id, bob);
        fresh.save(data, DocRef::of(DocRef::Kind::students));
        const fs::path aside = here.directory() / "customers.json.json.unreadable-20240501-100000";
        EXPECT_EQ(test::readBytes(aside), c.bytes) << c.what;
        EXPECT_EQ(parseJson(*here.readText("customers.json")).size(), 1u) << c.what;

        // Once replaced, the document is the store's own: the next save just writes.
        fresh.save(data, DocRef::of(DocRef::Kind::students));
        EXPECT_FALSE(fs::exists(here.directory() / "customers.json.json.unreadable-20240501-100000-2"))
            << c.what;
    }
}

// A damaged document stays in its place until its replacement is renamed over it: when that write fails, the
// next start still finds it and warns, as it does while only a set-aside copy of a document is left.
TEST_F(FileStoreTest, ADamagedDocumentWhoseReplacementFailsStaysInPlaceAndIsWarnedOf) {
    const std::string damaged = "[{\"id\":\"s1\",\"name\":";
    putDoc("customers.json", damaged);
    DataSet data = store.loadAll(now);
    Student bob("Bob");
    data.students.put(bob.id, bob);
    const fs::path pending = folder.tempFileFor("customers.json");
    setFileStepHook([&](FileStep, const fs::path& path) {
        if (path == pending) throw std::system_error(ENOSPC, std::generic_category(), "disk full");
    });
    EXPECT_THROW(store.save(data, DocRef::of(DocRef::Kind::students)), std::system_error);
    EXPECT_THROW(store.save(data, DocRef::of(DocRef::Kind::students)),
                 std::system_error);  // tried again: no second copy
    setFileStepHook({});
    EXPECT_EQ(docBytes("customers.json"), damaged);
    EXPECT_EQ(filesStartingWith("customers.json.json."),
              std::vector<std::string>{"customers.json.json.unreadable-20240501-100000"});

    const std::vector<DamagedDoc> warned{{"customers.json", DamagedDoc::How::unreadable}};
    FileStore next(DataFolder(temp.path()), [this] { return now; });
    next.loadAll(now);
    EXPECT_EQ(next.damagedDocs(), warned);

    // Only the copy is left (as an older version left it): still warned of, and nothing else is.
    fs::remove(file("customers.json"));
    FileStore after(DataFolder(temp.path()), [this] { return now; });
    EXPECT_TRUE(after.loadAll(now).students.empty());
    EXPECT_EQ(after.damagedDocs(), warned);

    // Once the document is written again the warning ends.
    after.save(data, DocRef::of(DocRef::Kind::students));
    FileStore written(DataFolder(temp.path()), [this] { return now; });
    EXPECT_EQ(written.loadAll(now).students.size(), 1u);
    EXPECT_TRUE(written.damagedDocs().empty());
}

// A rename that keeps failing after the commit point (a file held by another program, a folder in the
// document's place) does not fail every start: the document is read from its temporary file and named in
// the warning, and the record stays until a later commit puts it in place.
TEST_F(FileStoreTest, ARenameThatKeepsFailingAfterTheCommitPointDoesNotFailTheStart) {
    struct Case {
        const char* what;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    const fs::path customers = file("customers.json");
    const Case cases[] = {
        {"a rename the system refuses",
         [&] {
             setFileStepHook([&](FileStep step, const fs::path& path) {
                 if (step == FileStep::rename && path == customers)
                     throw std::system_error(EACCES, std::generic_category(), "held by another program");
             });
         },
         [] { setFileStepHook({}); }},
        {"a folder in the document's place",
         [&] {
             fs::remove(customers);
             fs::create_directories(customers / "inside");
         },
         [&] { fs::remove_all(customers); }},
    };
    for (const Case& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.directory())) fs::remove_all(entry.path());
        DataSet data;
        Student ann("Ann");
        data.students.put(ann.id, ann);
        FileStore first(DataFolder(temp.path()), [this] { return now; });
        first.save(data, DocRef::of(DocRef::Kind::students));
        Student bob("Bob");
        data.students.put(bob.id, bob);
        data.entries.push_back(entryAt("e1", at(2024, 5, 1)));
        c.block();
        EXPECT_THROW(first.save(data, DocRefs{DocRef::entriesYear(at(2024, 5, 1)),
                                              DocRef::of(DocRef::Kind::students)}),
                     std::system_error)
            << c.what;

        for (int start = 0; start < 2; ++start) {  // the record stays for every start until it is done
            FileStore next(DataFolder(temp.path()), [this] { return now; });
            DataSet loaded;
            ASSERT_NO_THROW(loaded = next.loadAll(now)) << c.what;
            EXPECT_NE(loaded.students.find(bob.id), nullptr) << c.what;
            EXPECT_EQ(loaded.entries.size(), 1u) << c.what;
            EXPECT_EQ(next.damagedDocs(),
                      (std::vector<DamagedDoc>{{"customers.json", DamagedDoc::How::notInPlace}}))
                << c.what;
            EXPECT_TRUE(fs::exists(folder.directory() / FileStore::kCommitRecordName)) << c.what;
        }

        c.unblock();
        FileStore later(DataFolder(temp.path()), [this] { return now; });
        DataSet loaded = later.loadAll(now);
        Student cy("Cy");
        loaded.students.put(cy.id, cy);
        later.save(loaded, DocRef::of(DocRef::Kind::students));
        EXPECT_EQ(doc("customers.json").size(), 3u) << c.what;
        EXPECT_FALSE(fs::exists(folder.directory() / FileStore::kCommitRecordName)) << c.what;
        FileStore last(DataFolder(temp.path()), [this] { return now; });
        EXPECT_EQ(last.loadAll(now).students.size(), 3u) << c.what;
        EXPECT_TRUE(last.damagedDocs().empty()) << c.what;
    }
}

// A document is overwritten as it is only when this store read it whole or wrote it; whatever else lies in
// its place is kept, also when the folder could not be listed to find out what is there.
TEST_F(FileStoreTest, DocumentNotReadWholeByThisRunIsSetAsideBeforeItsOverwrite) {
    const std::string customers = "[{\"id\":\"s1\",\"name\":\"Ann\"}]";
    struct Case {
        const char* what;
        std::function<void(FileStore&)> start;
    };
    const Case cases[] = {
        {"a failed load in a folder that cannot be listed",
         [&](FileStore& failing) {
             putDoc("held.json", "[{\"id\":\"h1\",\"lines\":{}}]");  // fails the load
             setFileStepHook([](FileStep step, const fs::path& path) {
                 if (step == FileStep::list)
                     throw std::system_error(EIO, std::generic_category(), path.string());
             });
             EXPECT_THROW(failing.loadAll(now), JsonError);
             setFileStepHook({});
         }},
        {"a store that never loaded", [](FileStore&) {}},
    };
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.directory())) fs::remove_all(entry.path());
        putDoc("customers.json", customers);
        FileStore fresh(DataFolder(temp.path()), [this] { return now; });
        c.start(fresh);
        DataSet data;
        Student bob("Bob");
        data.students.put(bob.id, bob);
        fresh.save(data, DocRef::of(DocRef::Kind::students));
        EXPECT_EQ(test::readBytes(folder.directory() / "customers.json.json.unreadable-20240501-100000"),
                  customers)
            << c.what;
        EXPECT_EQ(doc("customers.json").size(), 1u) << c.what;
    }
}

// Ids damaged into one value would leave one record of the document in memory; the next save would drop the
// others for good.
TEST_F(FileStoreTest, DocumentWithRecordsSharingAnIdIsPartlyReadAndKept) {
    struct Case {
        const char* name;
        std::string bytes;
        std::function<std::string(const DataSet&)> kept;  // what memory holds of the shared id
        std::function<void(FileStore&, DataSet&)> save;
    };
    const Case cases[] = {
        {"customers.json", "[{\"id\":0,\"name\":\"Ann\"},{\"id\":0,\"name\":\"Bob\"}]",
         [](const DataSet& d) { return d.students.find("0")->name; },
         [](FileStore& s, DataSet& d) { s.save(d, DocRef::of(DocRef::Kind::students)); }},
        {"products.json", "[{\"id\":\"p\",\"name\":\"Pen\"},{\"id\":\"p\",\"name\":\"Ink\"}]",
         [](const DataSet& d) { return d.products.find("p")->name; },
         [](FileStore& s, DataSet& d) { s.save(d, DocRef::of(DocRef::Kind::products)); }},
        {"attendance-2024.json",
         "[{\"classId\":\"c\",\"date\":\"2024-04-02\",\"marks\":{\"s\":\"present\"}},"
         "{\"classId\":\"c\",\"date\":\"2024-04-02\",\"marks\":{\"s\":\"absent\"}}]",
         [](const DataSet& d) { return d.attendance.find("c|2024-04-02")->date; },
         [](FileStore& s, DataSet& d) { s.save(d, DocRef::attendanceYear(2024)); }},
    };
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.directory())) fs::remove_all(entry.path());
        putDoc(c.name, c.bytes);
        FileStore fresh(DataFolder(temp.path()), [this] { return now; });
        DataSet data = fresh.loadAll(now);
        EXPECT_FALSE(c.kept(data).empty()) << c.name;
        EXPECT_EQ(fresh.damagedDocs(), (std::vector<DamagedDoc>{{c.name, DamagedDoc::How::partlyRead}}))
            << c.name;
        c.save(fresh, data);
        EXPECT_EQ(
            test::readBytes(folder.directory() / (std::string(c.name) + ".json.unreadable-20240501-100000")),
            c.bytes)
            << c.name;
    }
    // The later record wins in memory.
    putDoc("customers.json", "[{\"id\":\"x\",\"name\":\"Ann\"},{\"id\":\"x\",\"name\":\"Bob\"}]");
    FileStore fresh(DataFolder(temp.path()), [this] { return now; });
    EXPECT_EQ(fresh.loadAll(now).students.find("x")->name, "Bob");
}

TEST_F(FileStoreTest, ReadableDocumentIsReplacedWithoutASetAside) {
    putDoc("customers.json", "[]");
    DataSet data = store.loadAll(now);
    store.save(data, DocRef::of(DocRef::Kind::students));
    EXPECT_TRUE(filesStartingWith("customers.json.json.unreadable").empty());
    EXPECT_TRUE(store.unreadDocs().empty());
}

TEST_F(FileStoreTest, UnreadableSalesDayIsSetAsideBeforeItsSave) {
    putDoc("days.json", "[\"2024-05-01\"]");
    putDoc("sales-2024-05-01.json", "[{\"id\":\"a\"},5]");  // an element that is not an object
    EXPECT_THROW(store.loadAll(now), JsonError);

    DataSet data;
    data.sales.push_back(saleAt("b", at(2024, 5, 1)));
    store.save(data, DocRef::salesDay(at(2024, 5, 1)));
    EXPECT_EQ(test::readBytes(folder.directory() / "sales-2024-05-01.json.json.unreadable-20240501-100000"),
              "[{\"id\":\"a\"},5]");
    EXPECT_EQ(idsOf(doc("sales-2024-05-01.json")), std::vector<std::string>{"b"});
}

// After a failed start-up load the caller holds an empty data set: nothing on disk is in memory.
TEST_F(FileStoreTest, AfterAFailedLoadNoDocumentIsOverwrittenBlindly) {
    putDoc("products.json", "[{\"id\":\"p1\",\"name\":\"Pen\",\"price\":100}]");
    putDoc("days.json", "[\"2024-05-01\"]");
    putDoc("sales-2024-05-01.json", "[{\"id\":\"a\",\"time\":\"2024-05-01T08:00:00.000\"}]");
    putDoc("held.json", "[{\"id\":\"h1\",\"lines\":{}}]");
    const std::string products = docBytes("products.json");
    EXPECT_THROW(store.loadAll(now), JsonError);

    DataSet data;
    Product book("Book", 500);
    data.products.put(book.id, book);
    store.save(data, DocRef::of(DocRef::Kind::products));
    EXPECT_EQ(test::readBytes(folder.directory() / "products.json.json.unreadable-20240501-100000"),
              products);

    // The day's sales are read back before the day is written again, so they stay in their document.
    data.sales.push_back(saleAt("b", at(2024, 5, 1, 9)));
    store.save(data, DocRef::salesDay(at(2024, 5, 1, 9)));
    EXPECT_EQ(idsOf(doc("sales-2024-05-01.json")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(store.days(), std::vector<std::string>{"2024-05-01"});
}

}  // namespace
}  // namespace tessaro
