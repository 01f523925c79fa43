/*
 * Tests writing the whole data folder into one JSON text and restoring a folder from such a text.
 * Export is checked for the documents it takes, their order and form, and its refusals. Restore is
 * checked for turning down bad text before it touches the folder, for what it replaces and keeps,
 * and for what the next start makes of an interrupted one. The store's clock stands at 2024-05-01
 * 10:00, which gives the staging and set-aside folders known names. Failures are forced by a hook
 * that throws at a chosen rename and has to be cleared before the store can finish its work.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "app/data/backup_files.h"
#include "app/data/file_io.h"
#include "app/data/file_store.h"
#include "app/data/json_members.h"
#include "app/data/user_error.h"
#include "tests/data/store_fixture.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using namespace test;  // the store fixture and its record makers
using BackupTest = test::StoreTest;

// Gives the names in the order they have in the text: Json keeps its members as they came instead
// of sorting them, so the result also shows the export's order.
std::vector<std::string> docNames(const std::string& backupText) {
    std::vector<std::string> names;
    const Json backup = parseJson(backupText);
    for (auto it = backup["docs"].begin(); it != backup["docs"].end(); ++it) names.push_back(it.key());
    return names;
}

// A null version leaves the member out altogether, which is how a backup without a version is
// made. The exportedAt value is no date, and a restore takes it all the same.
std::string backupOf(const Json& docs, const Json& version = 1) {
    Json backup = {
        {"format", "norvane-tessaro-backup"}, {"version", version}, {"exportedAt", "x"}, {"docs", docs}};
    if (version.is_null()) backup.erase("version");
    return encodeJson(backup);
}

TEST_F(BackupTest, ExportHoldsEveryDocumentOfTheFolderInOrder) {
    // Written out of order, so the order expected below can only come from the export: settings,
    // days and exams first, then the documents with a period. Old years count too, because the
    // export goes by the folder and not by what is loaded.
    for (const char* name : {"sales-2024-05-01.json", "exams.json", "attendance-2015.json",
                             "moves-2019-03.json", "settings.json", "days.json", "entries-2020.json"}) {
        folder.writeText(name, "[]");
    }
    folder.writeText("settings.json", "{ \"storeName\" : \"Hill\" }");
    // None of these three may reach the backup: notes.json is not a document name, and the other
    // two only sit beside a document with an ending of their own.
    putDoc("notes.json", "[]");
    test::writeBytes(file("products.json").string() + ".tmp", "[half");
    test::writeBytes(file("products.json").string() + ".unreadable-20240101-000000", "x");

    const std::string text = store.exportBackup();
    EXPECT_EQ(docNames(text),
              (std::vector<std::string>{"settings.json", "days.json", "exams.json", "attendance-2015.json",
                                        "entries-2020.json", "moves-2019-03.json", "sales-2024-05-01.json"}));
    EXPECT_TRUE(
        text.starts_with("{\"format\":\"norvane-tessaro-backup\",\"version\":1,"
                         "\"exportedAt\":\"2024-05-01T10:00:00.000\",\"docs\":{\"settings.json\":"
                         "{\"storeName\":\"Hill\"},"));
    // Parsing and encoding again changes nothing, so the text is already in the written form
    // throughout, although settings.json was stored with extra spaces.
    EXPECT_EQ(encodeJson(parseJson(text)), text);
}

// A backup saved to a file goes there a document at a time: the pieces are the whole text, each holding at
// most one document, and a sink that throws (a full disk) ends the export with its failure.
TEST_F(BackupTest, ExportHandsOnTheSameTextADocumentAtATime) {
    folder.writeText("settings.json", "{ \"storeName\" : \"Hill\" }");  // not in the written form
    folder.writeText("exams.json", "[]");
    DataSet data;
    data.sales.push_back(saleAt("a", at(2024, 4, 30)));
    store.save(data, DocRef::salesDay(at(2024, 4, 30)));
    const std::string whole = store.exportBackup();

    std::vector<std::string> pieces;
    // Copied into strings, since a view need not outlive the call it is handed to.
    store.exportBackup([&](std::string_view piece) { pieces.emplace_back(piece); });
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, whole);
    // The opening, one piece per document, the closing.
    ASSERT_EQ(pieces.size(), docNames(whole).size() + 2);
    // The first document has no comma before it; each later piece brings its own. Without that
    // comma and set in braces, a later piece must parse as an object of exactly one member.
    EXPECT_EQ(pieces[1], "\"settings.json\":{\"storeName\":\"Hill\"}");
    for (std::size_t i = 2; i + 1 < pieces.size(); ++i) {
        ASSERT_TRUE(pieces[i].starts_with(','));
        EXPECT_EQ(parseJson("{" + pieces[i].substr(1) + "}").size(), 1u) << pieces[i];
    }
    // Closes docs and then the backup itself.
    EXPECT_EQ(pieces.back(), "}}");

    // The second piece is the first document. The count staying at 2 shows that nothing more is
    // handed on after the sink has thrown.
    int handed = 0;
    EXPECT_THROW(store.exportBackup([&](std::string_view) {
        if (++handed == 2) throw std::system_error(ENOSPC, std::generic_category(), "full");
    }),
                 std::system_error);
    EXPECT_EQ(handed, 2);
}

// The account entries of years without sales are data like any other.
TEST_F(BackupTest, SchoolThatNeverSoldAnythingKeepsAllItsPaymentYears) {
    DataSet data;
    for (int year : {2019, 2021, 2024}) {
        data.entries.push_back(entryAt("e" + std::to_string(year), at(year, 3, 1)));
        // The reference picks the one year to write, while data also holds the entries of the
        // years before it.
        store.save(data, DocRef::entriesYear(at(year, 3, 1)));
    }
    EXPECT_EQ(docNames(store.exportBackup()),
              (std::vector<std::string>{"entries-2019.json", "entries-2021.json", "entries-2024.json"}));
}

TEST_F(BackupTest, ExportFailsNamingADocumentThatCannotBeRead) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The byte 0xFF cannot occur in valid UTF-8, and the last case is a single byte over the
    // limit.
    const Case cases[] = {
        {"not JSON", "[1,"},
        {"empty file", ""},
        {"malformed UTF-8", "[\"\xff\"]"},
        {"over the size limit", std::string(kMaxDocumentBytes + 1, ' ')},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder, so the damaged document of one cannot fail the next.
        test::TempFolder scratch;
        DataFolder here(scratch.path());
        here.writeText("settings.json", "{}");
        test::writeBytes(here.fileFor("moves-2020-01.json"), c.bytes);
        // This store has loaded nothing, so the export itself has to read the documents and find
        // the damage.
        FileStore fresh(DataFolder(scratch.path()), [this] { return now; });
        try {
            fresh.exportBackup();
            ADD_FAILURE() << c.what;
        } catch (const UserError& e) {
            // The message keeps its {name} placeholder and the document's name travels apart in
            // the arguments, so both are compared.
            EXPECT_EQ(e.message(), "The saved document {name} could not be read, so no backup was made.");
            EXPECT_EQ(e.args(), (PlaceholderArgs{{"name", "moves-2020-01.json"}})) << c.what;
        }
    }
}

TEST_F(BackupTest, RefusedBackupsChangeNothing) {
    folder.writeText("settings.json", "{\"storeName\":\"Hill\"}");
    folder.writeText("moves-2023-01.json", "[]");
    const auto before = snapshot();
    const Json valid = {{"settings.json", Json::object()}};
    // The lines of a held bill must be a list; an object in their place makes held.json damaged
    // although its JSON is well formed.
    Json badHeld = valid;
    badHeld["held.json"] = Json::array({{{"id", "h"}, {"lines", Json::object()}}});
    struct Case {
        const char* what;
        std::string text;
        std::string message;
        PlaceholderArgs args;
    };
    const std::string notBackup = "This file is not a Tessaro backup.";
    const std::string newer = "This backup was made by a newer version. Update the app first.";
    const std::string unexpected = "The backup contains an unexpected file ({name}).";
    // One bad document refuses the whole backup, even beside valid ones, and is named. Damage to
    // the JSON itself gives the general message without a name, wherever it sits. Each version
    // above 1 counts as newer, 1.5 included. In the size case the text alone fills the limit, so
    // the quotes, key and brackets around it take the document over.
    const Case cases[] = {
        {"not JSON", "{\"format\":", notBackup, {}},
        {"damaged inside a document",
         R"({"format":"norvane-tessaro-backup","docs":{"days.json":[1,}})",
         notBackup,
         {}},
        {"an array", "[]", notBackup, {}},
        {"docs as a list", R"({"format":"norvane-tessaro-backup","version":1,"docs":[]})", notBackup, {}},
        {"without format", R"({"version":1,"docs":{}})", notBackup, {}},
        {"another format", R"({"format":"other","version":1,"docs":{}})", notBackup, {}},
        {"version 2", backupOf(valid, 2), newer, {}},
        {"version 1.5", backupOf(valid, 1.5), newer, {}},
        {"notes.json",
         backupOf({{"settings.json", Json::object()}, {"notes.json", Json::array()}}),
         unexpected,
         {{"name", "notes.json"}}},
        {"sales-2024-1-05.json",
         backupOf({{"settings.json", Json::object()}, {"sales-2024-1-05.json", 1}}),
         unexpected,
         {{"name", "sales-2024-1-05.json"}}},
        {"Settings.json",
         backupOf({{"Settings.json", Json::object()}}),
         unexpected,
         {{"name", "Settings.json"}}},
        {"attendance-24.json",
         backupOf({{"attendance-24.json", Json::array()}}),
         unexpected,
         {{"name", "attendance-24.json"}}},
        {"a day that is no date, after a valid one",
         backupOf({{"sales-2024-05-01.json", Json::array()}, {"sales-9999-99-99.json", Json::array()}}),
         unexpected,
         {{"name", "sales-9999-99-99.json"}}},
        {"a month that is no month",
         backupOf({{"moves-2024-13.json", Json::array()}}),
         unexpected,
         {{"name", "moves-2024-13.json"}}},
        {"malformed held bills",
         backupOf(badHeld),
         "The backup contains a damaged document ({name}).",
         {{"name", "held.json"}}},
        {"a product that is no object",
         backupOf({{"products.json", Json::array({1})}}),
         "The backup contains a damaged document ({name}).",
         {{"name", "products.json"}}},
        {"a sale line that is no object",
         backupOf({{"sales-2024-05-01.json", Json::array({{{"id", "s"}, {"lines", Json::array({"x"})}}})}}),
         "The backup contains a damaged document ({name}).",
         {{"name", "sales-2024-05-01.json"}}},
        {"days holding a number",
         backupOf({{"days.json", Json::array({5})}}),
         "The backup contains a damaged document ({name}).",
         {{"name", "days.json"}}},
        {"a document over the size limit",
         backupOf({{"products.json", Json::array({{{"name", std::string(kMaxDocumentBytes, 'x')}}})}}),
         "The backup contains a document that is too large ({name}).",
         {{"name", "products.json"}}},
    };
    for (const auto& c : cases) {
        try {
            store.restoreBackup(c.text);
            ADD_FAILURE() << c.what;
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
            EXPECT_EQ(e.args(), c.args) << c.what;
        }
        // Compared after each case and not once at the end, so a change to the folder is reported
        // with the case that made it.
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    // A version given as text fails with JsonError and not with UserError, so it stands outside
    // the table. The folder must stay untouched here too.
    EXPECT_THROW(store.restoreBackup(backupOf(valid, "1")), JsonError);
    EXPECT_EQ(snapshot(), before);
}

// A commit whose renames keep failing has half of an operation in place; a backup then is refused with the
// reason, and made once the renames are done.
TEST_F(BackupTest, ExportIsRefusedWhileACommitsRenamesAreNotDone) {
    DataSet data;
    Student ann("Ann");
    data.students.put(ann.id, ann);
    data.entries.push_back(entryAt("e1", at(2024, 5, 1)));
    const fs::path entries = file("entries-2024.json");
    // The path is the target of the rename. Only the entries document is stopped, so the commit of
    // two documents cannot complete.
    setFileStepHook([&](FileStep step, const fs::path& path) {
        if (step == FileStep::rename && path == entries)
            throw std::system_error(EACCES, std::generic_category());
    });
    EXPECT_THROW(
        store.save(data, DocRefs{DocRef::of(DocRef::Kind::students), DocRef::entriesYear(at(2024, 5, 1))}),
        std::system_error);
    // The record stays in the folder as long as renames are outstanding; the rest of the test
    // means nothing without it.
    ASSERT_TRUE(fs::exists(folder.directory() / FileStore::kCommitRecordName));
    try {
        // The hook is still set, so finishing the renames fails again and the export must refuse.
        store.exportBackup();
        ADD_FAILURE() << "a backup was made of half a commit";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), kBackupWhileUnsaved);
    }
    setFileStepHook({});
    const std::string backup = store.exportBackup();  // the renames are finished first
    // Finding e1 shows that the held-up entries document was put in place before the export read
    // the folder; the record goes away with the last rename.
    EXPECT_NE(backup.find("\"e1\""), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.directory() / FileStore::kCommitRecordName));
}

TEST_F(BackupTest, AcceptsVersionsUpToOne) {
    // The null stands for a backup without a version. 1.0 is a number of another type with the
    // same value and must pass like 1.
    for (const Json& version : {Json(1), Json(0), Json(1.0), Json(nullptr)}) {
        const DataSet data =
            store.restoreBackup(backupOf({{"settings.json", {{"storeName", "Hill"}}}}, version));
        EXPECT_EQ(data.settings.storeName, "Hill") << version;
    }
}

// The documents the program wrote go into the backup and back out of it byte for byte; one in another form
// (written by hand or by an older version) is written in the program's form both ways, as its tree gives it.
TEST_F(BackupTest, EveryDocumentRoundTripsInTheProgramsWrittenForm) {
    // The moves and settings rows are not in the written form: they have extra spaces, and
    // settings ends in a newline. The moves row also gives qty twice, which export and restore
    // must settle just as a plain parse does.
    const std::map<std::string, std::string> stored = {
        {"products.json", encodeJson(Json::array({Product("Pen \"blue\"\tÜ", 100).toJson()}))},
        {"sales-2024-05-01.json", encodeJson(Json::array({saleAt("s1", at(2024, 5, 1)).toJson()}))},
        {"moves-2024-05.json", "[ {\"id\":\"m\u0031\",\"qty\":1.50,\"qty\":2} ]"},
        {"settings.json", "{ \"storeName\" : \"Hill\" }\n"},
        {"days.json", "[\"2024-05-01\"]"},
    };
    for (const auto& [name, bytes] : stored) putDoc(name, bytes);
    // The form expected both ways. For a document the program wrote, this gives the same bytes
    // back.
    const auto writtenForm = [](const std::string& bytes) { return encodeJson(parseJson(bytes)); };

    const std::string backup = store.exportBackup();
    // Takes the members as raw text, because comparing parsed values would hide a difference in
    // spacing or number form.
    const auto top = rawObjectMembers(backup);
    ASSERT_TRUE(top);
    std::map<std::string, std::string> inBackup;
    for (const auto& [key, value] : *top) {
        if (key != "docs") continue;
        const auto docs = rawObjectMembers(value);
        ASSERT_TRUE(docs);
        for (const auto& [name, doc] : *docs) inBackup[name] = doc;
    }
    ASSERT_EQ(inBackup.size(), stored.size());
    for (const auto& [name, bytes] : stored) EXPECT_EQ(inBackup[name], writtenForm(bytes)) << name;

    // Restored from a backup in the written form, and from one made by hand with the documents as stored.
    std::string byHand = "{\"format\":\"norvane-tessaro-backup\",\"version\":1,\"docs\":{";
    for (const auto& [name, bytes] : stored) byHand += "\"" + name + "\": " + bytes + ",";
    // Overwrites the comma left by the last document with the brace that closes docs; the next
    // line closes the backup.
    byHand.back() = '}';
    byHand += "}";
    for (const std::string& text : {backup, byHand}) {
        store.restoreBackup(text);
        for (const auto& [name, bytes] : stored) EXPECT_EQ(docBytes(name), writtenForm(bytes)) << name;
    }
}

// A document that is not in the backup is left as it was; the restore deletes nothing.
TEST_F(BackupTest, RestoreReplacesTheBackedUpDocumentsKeepsTheOthersAndTheOldFolderAside) {
    folder.writeText("settings.json", "{\"storeName\":\"Old\",\"setupDone\":true}");
    folder.writeText("products.json", encodeJson(Json::array({Product("Old pen", 90).toJson()})));
    folder.writeText("moves-2023-01.json", encodeJson(Json::array({moveAt("old", at(2023, 1, 5)).toJson()})));
    putDoc("exams.json", "[{\"id\":");  // damaged: carried as it is
    const std::string oldSettings = docBytes("settings.json");
    const std::string oldProducts = docBytes("products.json");
    const std::string oldMoves = docBytes("moves-2023-01.json");
    DataSet before = store.loadAll(now);
    // The old month is asked for by itself, which also makes the store count it as loaded before
    // the restore.
    store.loadMovesMonth(before, "2023-01");
    ASSERT_EQ(before.moves.size(), 1u);

    // The backup holds products.json alone, so everything else in the restored folder has to come
    // from the old one.
    DataSet data =
        store.restoreBackup(backupOf({{"products.json", Json::array({Product("Pen", 100).toJson()})}}));
    ASSERT_EQ(data.products.size(), 1u);
    EXPECT_EQ(data.products.begin()->second.name, "Pen");
    EXPECT_EQ(data.settings.storeName, "Old");
    EXPECT_TRUE(data.settings.setupDone);  // no first-run setup over a school that is still there
    EXPECT_EQ(docBytes("settings.json"), oldSettings);
    EXPECT_EQ(docBytes("moves-2023-01.json"), oldMoves);
    // Carried over byte for byte: damage in a kept document neither stops the restore nor gets
    // rewritten by it.
    EXPECT_EQ(docBytes("exams.json"), "[{\"id\":");
    // Fills a new data set. The move turns up only if the restore made the store forget that this
    // month had been loaded.
    store.loadMovesMonth(data, "2023-01");
    EXPECT_EQ(data.moves.size(), 1u);
    // The old folder stays whole beside it.
    const fs::path aside = temp.path() / "tessaro-before-restore-20240501-100000";
    EXPECT_EQ(test::readBytes(aside / "moves-2023-01.json.json"), oldMoves);
    EXPECT_EQ(test::readBytes(aside / "products.json.json"), oldProducts);
    // The staging folder was renamed into place, so its old name is gone.
    EXPECT_FALSE(fs::exists(temp.path() / "tessaro-restore-20240501-100000"));

    // A kept document is written later through the new folder only.
    data.settings.storeName = "Changed";
    store.save(data, DocRef::of(DocRef::Kind::settings));
    // The set-aside copy must not change with the live one, so the two folders may not share a
    // file that is written in place.
    EXPECT_EQ(test::readBytes(aside / "settings.json.json"), oldSettings);
}

// A restore stopped between the two renames of its swap leaves no data folder: the next start must not begin
// an empty school.
TEST_F(BackupTest, RestoreStoppedBetweenItsRenamesIsFinishedAtTheNextStart) {
    folder.writeText("settings.json", "{\"storeName\":\"Old\"}");
    store.loadAll(now);
    const fs::path live = folder.path();
    // Only a rename onto the live folder fails. The first rename, which takes the old folder
    // aside, goes through; moving the new one in does not, and neither does putting the old one
    // back, since that has the same target. Both folders are then left beside an empty place.
    setFileStepHook([&](FileStep step, const fs::path& path) {
        if (step == FileStep::rename && path == live) throw std::system_error(EIO, std::generic_category());
    });
    EXPECT_THROW(store.restoreBackup(backupOf({{"settings.json", {{"storeName", "New"}}}})),
                 std::system_error);
    setFileStepHook({});
    ASSERT_FALSE(fs::exists(live));

    // A second store over the same place acts as the next start. It finds a complete staging
    // folder and no live one, so it finishes the swap and the restored data wins over the old.
    FileStore next(DataFolder(temp.path()), [this] { return now; });
    EXPECT_EQ(next.loadAll(now).settings.storeName, "New");
    EXPECT_FALSE(fs::exists(temp.path() / "tessaro-restore-20240501-100000"));
    // The marker belongs to the staging folder only and must not stay behind in the live one.
    EXPECT_FALSE(fs::exists(live / kRestoreCompleteMarker));
    EXPECT_EQ(test::readBytes(temp.path() / "tessaro-before-restore-20240501-100000" / "settings.json.json"),
              "{\"storeName\":\"Old\"}");
}

TEST_F(BackupTest, LeftoversOfInterruptedRestoresAreCleanedUpAtTheNextStart) {
    struct Case {
        const char* what;
        bool liveThere;
        bool stagingComplete;
        bool asideThere;
        std::string expectedName;
        bool stagingKept;
    };
    const Case cases[] = {
        // Without a complete staging folder the data folder set aside is put back.
        {"no data folder, staging not complete", false, false, true, "Old", false},
        // The swap never began: the data folder stays as it is.
        {"data folder there, staging not complete", true, false, true, "Live", false},
        // Killed after the staging folder was complete, before the swap: the copy only takes room.
        {"data folder there, staging complete, nothing set aside", true, true, false, "Live", false},
        // The swap began (the old folder went aside under the same stamp): the staging folder may be the
        // restored data that a failed recovery could not put in place.
        {"data folder there, staging complete, old folder aside", true, true, true, "Live", true},
    };
    // Each folder holds another store name, so the name loaded tells which folder was used: Old
    // from the one set aside, Live from the data folder. Half, from the staging folder, is
    // expected in no case.
    for (const auto& c : cases) {
        test::TempFolder scratch;
        if (c.asideThere) {
            DataFolder aside(scratch.path(), "tessaro-before-restore-20240501-100000");
            aside.writeText("settings.json", "{\"storeName\":\"Old\"}");
        }
        // The same stamp as the folder set aside, which is what ties the two to one restore.
        DataFolder staging(scratch.path(), "tessaro-restore-20240501-100000");
        staging.writeText("settings.json", "{\"storeName\":\"Half\"}");
        // The marker is an empty file whose presence alone says that the staging folder was filled
        // to the end.
        if (c.stagingComplete) writeFileDurably(staging.path() / kRestoreCompleteMarker, "");
        if (c.liveThere) DataFolder(scratch.path()).writeText("settings.json", "{\"storeName\":\"Live\"}");

        FileStore next(DataFolder(scratch.path()), [this] { return now; });
        EXPECT_EQ(next.loadAll(now).settings.storeName, c.expectedName) << c.what;
        EXPECT_EQ(fs::exists(staging.path()), c.stagingKept) << c.what;
    }
}

TEST_F(BackupTest, RestoreReadsEveryRestoredPeriodAgain) {
    DataSet data;
    data.sales.push_back(saleAt("a", at(2024, 4, 30)));
    store.save(data, DocRef::salesDay(at(2024, 4, 30)));
    data.moves.push_back(moveAt("m", at(2024, 4, 30)));
    store.save(data, DocRef::movesMonth(at(2024, 4, 30)));
    // The key is the record's own first two values joined by a bar.
    data.attendance.put("c1|2024-04-30", AttendanceDay("c1", "2024-04-30", {{"s1", Mark::present}}));
    store.save(data, DocRef::attendanceYear(2024));
    const std::string backup = store.exportBackup();
    const auto docsBefore = folder.documentNames();

    ASSERT_TRUE(store.loadedSalesDays().count("2024-04-30"));  // the saves marked their periods
    // The day, month and year were all marked as loaded by the saves. If those marks outlived the
    // restore, the periods would be skipped and the lists below would come back empty.
    const DataSet restored = store.restoreBackup(backup);
    EXPECT_EQ(folder.documentNames(), docsBefore);
    EXPECT_EQ(restored.sales.size(), 1u);
    EXPECT_EQ(restored.moves.size(), 1u);
    EXPECT_EQ(restored.attendance.size(), 1u);
    EXPECT_EQ(store.days(), std::vector<std::string>{"2024-04-30"});
    // Equal to the last byte, exportedAt included, because the store's clock does not move between
    // the two exports.
    EXPECT_EQ(store.exportBackup(), backup);
}

}  // namespace
}  // namespace tessaro
