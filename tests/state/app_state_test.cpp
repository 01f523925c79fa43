/*
 * Exercises the app state against real files in a temporary folder: loading, notifying listeners,
 * committing, owing failed writes, setup, backup and restore. A test usually changes the data,
 * marks the document as touched through the service and commits, then reads the file or starts a
 * second AppState on the same folder to see what was stored. Write failures are made by putting a
 * folder where a document's file belongs. Many checks compare addresses, because the data set has
 * to stay the same object through loads and restores.
 */
#include "app/state/app_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>

#include "app/data/ids.h"
#include "app/shell/setup.h"
#include "app/state/settings_operations.h"
#include "app/state/store_access.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class AppStateTest : public ::testing::Test {
  protected:
    // Only the paths are set and nothing is created, so a test starts with no data folder unless
    // it writes a document. The new id keeps tests that run at the same time apart.
    void SetUp() override {
        parent = fs::temp_directory_path() / ("tessaro-app-state-" + newId());
        folder = parent / "tessaro";
    }
    void TearDown() override {
        // With an error code, a folder that cannot be removed does not throw out of the clean-up.
        std::error_code ignored;
        fs::remove_all(parent, ignored);
        // The language is shared by the whole process, so a test that switched to French would
        // otherwise change the texts the next one compares.
        l10n::loadLanguage("en", nullptr);
    }
    // The file name is the document's name plus ".json", so "settings.json" is stored as
    // "settings.json.json". The tests that look at the disk use that longer name.
    void writeDocFile(const std::string& name, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / (name + ".json"), std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty text, so a missing document fails the search
    // for its content instead of throwing.
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static LocalTime fixedNow() { return LocalTime{2024, 5, 1, 10, 0, 0, 0}; }

    fs::path parent;
    fs::path folder;
};

TEST_F(AppStateTest, AMissingDataFolderLoadsEmptyWithoutAnError) {
    AppState app(parent, fixedNow);
    int notified = 0;
    app.addListener([&](const Changes&) { ++notified; });
    EXPECT_FALSE(app.loaded());
    app.loadAppData({"en-US"}, nullptr);
    EXPECT_TRUE(app.loaded());
    EXPECT_FALSE(app.loadError());
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(app.data().students.empty());
    // The service has to work on the very data set that the app state shows, not on a copy of it.
    EXPECT_EQ(&app.service().data(), &app.data());
}

TEST_F(AppStateTest, ADamagedDocumentGivesTheLoadErrorAndIsNeverOverwritten) {
    // The text is valid JSON, but "lines" holds an object where a list belongs, so the damage is
    // in the shape and not in the syntax.
    const std::string held = R"([{"id":"b1","lines":{"not":"a list"}}])";
    const std::string settings = R"({"storeName":"Green Hill","setupDone":true})";
    writeDocFile("held.json", held);
    writeDocFile("settings.json", settings);
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    ASSERT_TRUE(app.loadError());
    EXPECT_EQ(*app.loadError(), "Your saved data could not be read. Restore a backup in Settings.");
    // The settings file itself is sound, yet its name is not taken over. One damaged document
    // makes the whole load fall back to defaults, so no half-loaded data is shown.
    EXPECT_EQ(app.data().settings.storeName, "My School");
    EXPECT_EQ(&app.service().data(), &app.data());

    // The setup then writes its settings: the unread document is set aside first, byte for byte.
    completeSetup(app, SetupChoices{"New name", kDefaultCurrency, TaxMode::exclusive, 0, false});
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The name after this prefix varies, so the folder is searched for it instead of opening a
        // fixed path.
        if (name.rfind("settings.json.json.unreadable-", 0) == 0) {
            setAside = true;
            EXPECT_EQ(readFile(entry.path()), settings);
        }
    }
    EXPECT_TRUE(setAside);
    // The setup writes only the settings, so the damaged document stays in its place, unchanged.
    EXPECT_EQ(readFile(folder / "held.json.json"), held);
}

TEST_F(AppStateTest, TheStartUpReadRunsOnAnotherThreadWithTheStoreToItselfUntilTheLoadFinishes) {
    writeDocFile("settings.json", R"({"storeName":"Green Hill","setupDone":true})");
    writeDocFile("customers.json", R"([{"id":"s1","name":"Ann"}])");
    AppState app(parent, fixedNow);
    std::vector<Changes> heard;
    app.addListener([&](const Changes& changes) { heard.push_back(changes); });

    // A load in three steps: beginLoad claims the store and returns the read, the read may run on
    // another thread, and finishLoad puts the result in place. The one-step loadAppData is refused
    // in between.
    const AppState::StoredDataRead read = app.beginLoad();
    EXPECT_TRUE(app.loading());
    // Meanwhile every way to the store refuses, so that nothing touches it beside the read.
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"a second load", [&] { app.loadAppData({}, nullptr); }},
        {"a commit", [&] { app.commit(); }},
        {"a commit written first", [&] { app.commitWrittenFirst(); }},
        {"a backup", [&] { app.exportBackup(); }},
        {"a restore", [&] { app.restoreBackup("{}"); }},
        {"the store itself", [&] { storeOf(app); }},
        {"the damaged documents", [&] { (void)app.damagedDocs(); }},
    };
    // A logic_error marks these calls as made at the wrong time, unlike the WriteOwed that reports
    // a failed write.
    for (const auto& [what, call] : refused) EXPECT_THROW(call(), std::logic_error) << what;
    // Nothing is owed, so closing the window meanwhile writes nothing.
    EXPECT_TRUE(app.retryOwedWrites());

    AppState::StoredData stored;
    std::thread reader([&] { stored = read(); });
    // Joining before stored is read makes the thread's result visible here and rules out a race on
    // it.
    reader.join();
    EXPECT_FALSE(stored.failed);
    // The read filled its own data set; the app state's is untouched until the load finishes.
    EXPECT_FALSE(app.loaded());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(app.data().students.empty());

    // The address is noted before the load finishes, to show that the new content is moved into
    // the existing data set. References held elsewhere stay valid that way.
    const DataSet* before = &app.data();
    app.finishLoad(std::move(stored), {}, nullptr);
    EXPECT_TRUE(app.loaded());
    EXPECT_FALSE(app.loading());
    EXPECT_EQ(heard, std::vector<Changes>{Changes::all()});
    EXPECT_EQ(&app.data(), before);
    EXPECT_EQ(app.data().settings.storeName, "Green Hill");
    EXPECT_NE(app.data().students.find("s1"), nullptr);
    EXPECT_NO_THROW(app.exportBackup());
}

TEST_F(AppStateTest, AReadThatFailsOnAnotherThreadGivesTheLoadErrorAndLeavesEveryDocumentUnread) {
    writeDocFile("held.json", R"([{"id":"b1","lines":{"not":"a list"}}])");
    writeDocFile("settings.json", R"({"storeName":"Green Hill","setupDone":true})");
    AppState app(parent, fixedNow);
    const AppState::StoredDataRead read = app.beginLoad();
    AppState::StoredData stored;
    std::thread reader([&] { stored = read(); });
    reader.join();
    // The failure comes back as a flag in the result, not as an exception, which would end the
    // program if it left the thread's function.
    EXPECT_TRUE(stored.failed);
    app.finishLoad(std::move(stored), {}, nullptr);
    ASSERT_TRUE(app.loadError());
    EXPECT_EQ(*app.loadError(), kLoadErrorText);
    EXPECT_EQ(app.data().settings.storeName, "My School");
    // Both documents count as unread, the sound settings too, because nothing from the failed read
    // was taken over.
    EXPECT_EQ(storeOf(app).unreadDocs(), (std::set<std::string>{"held.json", "settings.json"}));
}

TEST_F(AppStateTest, TheLanguageFollowsTheSettingsOrElseTheDevice) {
    struct Case {
        const char* stored;
        std::vector<std::string> device;
        const char* expected;
    };
    // An empty setting lets the device decide, and fr-FR is matched by its language part alone. A
    // stored code wins over the device. The unknown code zz gives English and does not fall back
    // to the device's French.
    const Case cases[] = {
        {"", {"fr-FR", "en"}, "fr"},
        {"", {"xx"}, "en"},
        {"ar", {"fr-FR"}, "ar"},
        {"zz", {"fr-FR"}, "en"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder, so nothing stored by the case before can decide
        // the language.
        fs::remove_all(parent);
        writeDocFile("settings.json", std::string(R"({"language":")") + c.stored + "\"}");
        AppState app(parent, fixedNow);
        // The loader returns an empty table for any language, so the test depends only on the
        // choice of the code and not on translation files.
        app.loadAppData(c.device, [](std::string_view) { return std::optional<std::string>("{}"); });
        EXPECT_EQ(l10n::currentLanguageCode(), c.expected) << c.stored;
    }
}

TEST_F(AppStateTest, ListenersMayLeaveWhileBeingNotified) {
    AppState app(parent, fixedNow);
    std::vector<int> calls;
    // The variable is declared first because the first listener captures it by reference, while
    // its id is known only after the second listener is added.
    AppState::ListenerId second = 0;
    app.addListener([&](const Changes&) {
        calls.push_back(1);
        app.removeListener(second);
    });
    second = app.addListener([&](const Changes&) { calls.push_back(2); });
    app.addListener([&](const Changes&) { calls.push_back(3); });
    app.notify(Change::students);
    app.notify(Change::students);
    // The first listener removes the second before its turn, so it is skipped even in the round
    // already under way, and the third is still reached. In the second round the same id is
    // removed again, without effect.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 1, 3}));
}

TEST_F(AppStateTest, ASubscriptionHearsOnlyWhatItShowsAndOnlyWhileItLives) {
    AppState app(parent, fixedNow);
    std::vector<Changes> heard;
    {
        AppStateSubscription subscription(app, {Change::students, Change::classes},
                                          [&](const Changes& changes) { heard.push_back(changes); });
        app.notify(Change::openBill);
        app.notify(Changes{Change::charges, Change::students});
        app.notify(Change::products);
        app.notify(Changes::all());
    }
    app.notify(Change::students);
    // Two of the four calls inside the block name students or classes. The listener gets the full
    // set of changes, including the charges it did not ask for. The last call comes after the
    // subscription's end and is not heard.
    EXPECT_EQ(heard, (std::vector<Changes>{Changes{Change::charges, Change::students}, Changes::all()}));
}

TEST(Changes, AreASmallSetOfCollections) {
    const Changes some{Change::students, Change::charges};
    EXPECT_TRUE(some.has(Change::students));
    EXPECT_FALSE(some.has(Change::settings));
    // The order in which the members are named makes no difference to equality.
    EXPECT_EQ(some | Change::settings, (Changes{Change::settings, Change::charges, Change::students}));
    EXPECT_TRUE(Changes().empty());
    EXPECT_TRUE(Changes::all().has(Change::suppliers));
    EXPECT_TRUE(Changes::all().has(Change::settings));
    EXPECT_FALSE(some.overlaps(Change::openBill));
}

TEST_F(AppStateTest, ACommitNotifiesWhatChangedThenWritesWhatTheServiceTouched) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    std::vector<std::pair<Changes, bool>> heard;  // what changed, and whether it was on disk already
    app.addListener([&](const Changes& changes) {
        // Whether the file exists is noted at the moment of the notice. The expected false shows
        // that listeners hear of a change before it is written.
        heard.emplace_back(changes, fs::exists(folder / "customers.json.json"));
    });
    Student ann("Ann");
    mutableData(app).students.put(ann.id, ann);
    // Changing the data does not mark anything for writing. The touch names the document that the
    // next commit has to store.
    serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
    app.commit();
    EXPECT_EQ(heard, (std::vector<std::pair<Changes, bool>>{{Change::students, false}}));
    EXPECT_NE(readFile(folder / "customers.json.json").find("Ann"), std::string::npos);
    EXPECT_TRUE(app.service().touched().empty());
    EXPECT_FALSE(app.hasOwedWrites());
}

// A folder in a document's place makes its write fail.
TEST_F(AppStateTest, AFailedWriteOwesTheWholeListUntilALaterCommitOrTheCloseMakesIt) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    Student ann("Ann");
    const std::string id = ann.id;
    mutableData(app).students.put(id, ann);
    mutableData(app).counters.put("student", 7);
    const fs::path customers = folder / "customers.json.json";
    fs::create_directories(customers);
    // The counters are touched first, so their write succeeds before the one for the students
    // fails. The list of owed writes keeps this order.
    serviceOf(app).touch(DocRef::of(DocRef::Kind::counters));
    serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
    // A try block is used instead of EXPECT_THROW because both the message and the cause of the
    // exception are examined.
    try {
        app.commit();
        FAIL() << "the commit did not report the failed write";
    } catch (const WriteOwed& owed) {
        EXPECT_EQ(owed.message(),
                  "Your change is kept, but it could not be saved: {e}. Saving will be tried again.");
        EXPECT_FALSE(owed.cause().empty());
    }
    ASSERT_EQ(app.owedWrites().size(), 2u);  // counters.json was written, but the list is owed whole
    EXPECT_EQ(app.owedWrites()[0].docName(), "counters.json");
    EXPECT_EQ(app.owedWrites()[1].docName(), "customers.json");
    EXPECT_FALSE(app.retryOwedWrites());  // still blocked: still owed, nothing thrown

    // The next commit of another document makes the owed ones too, from the data as it is then.
    fs::remove_all(customers);
    // These changes come after the failed commit and are not touched again. They reach the disk
    // only because an owed write stores the data as it is when it is finally made.
    mutableData(app).students.find(id)->phone = "555";
    mutableData(app).counters.put("student", 8);
    // This commits the settings document alone, and the two owed documents go along with it.
    saveLanguage(app, "de");
    EXPECT_FALSE(app.hasOwedWrites());
    // A second app state has nothing but the files to go by, so what it finds was really written.
    AppState again(parent, fixedNow);
    again.loadAppData({}, nullptr);
    ASSERT_NE(again.data().students.find(id), nullptr);
    EXPECT_EQ(again.data().students.find(id)->phone, "555");
    EXPECT_EQ(*again.data().counters.find("student"), 8);
    EXPECT_EQ(again.data().settings.language, "de");
}

TEST_F(AppStateTest, AnOwedWriteIsMadeByTheRetryAtClose) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    mutableData(app).counters.put("student", 7);
    const fs::path counters = folder / "counters.json.json";
    fs::create_directories(counters);
    serviceOf(app).touch(DocRef::of(DocRef::Kind::counters));
    EXPECT_THROW(app.commit(), WriteOwed);
    fs::remove_all(counters);
    EXPECT_TRUE(app.retryOwedWrites());
    // The path held a folder until a moment ago, so the text found in it comes from the retry.
    EXPECT_NE(readFile(counters).find("\"student\":7"), std::string::npos);
}

TEST_F(AppStateTest, ALoadReplacesTheDataInPlaceAndForgetsWhatWasOwed) {
    writeDocFile("customers.json", R"([{"id":"s1","name":"Ann"}])");
    AppState app(parent, fixedNow);
    const DataSet* before = &mutableData(app);
    mutableData(app).counters.put("student", 7);
    fs::create_directories(folder / "counters.json.json");
    serviceOf(app).touch(DocRef::of(DocRef::Kind::counters));
    EXPECT_THROW(app.commit(), WriteOwed);
    // The failed commit has left the counters owed, and this touch adds a document not committed
    // yet. The load has to forget both, or a later commit would write for data that has been
    // replaced.
    serviceOf(app).touch(DocRef::of(DocRef::Kind::staff));
    std::vector<Changes> heard;
    app.addListener([&](const Changes& changes) { heard.push_back(changes); });
    app.loadAppData({}, nullptr);
    EXPECT_EQ(&app.data(), before);
    EXPECT_EQ(&app.service().data(), before);
    EXPECT_NE(app.data().students.find("s1"), nullptr);
    EXPECT_FALSE(app.hasOwedWrites());
    EXPECT_TRUE(app.service().touched().empty());
    EXPECT_EQ(heard, std::vector<Changes>{Changes::all()});
}

TEST_F(AppStateTest, TheLanguageChoiceIsWrittenAndReadBackByTheNextStart) {
    {
        AppState app(parent, fixedNow);
        app.loadAppData({}, nullptr);
        int notified = 0;
        AppStateSubscription subscription(app, {Change::settings}, [&] { ++notified; });
        saveLanguage(app, "fr");
        // Saving the language counts as a settings change and gives one notice, not one for the
        // change and another for the write.
        EXPECT_EQ(notified, 1);
    }
    AppState again(parent, fixedNow);
    again.loadAppData({}, nullptr);
    EXPECT_EQ(again.data().settings.language, "fr");
}

TEST_F(AppStateTest, TheSetupIsDoneOnlyOnceItsAnswersAreWritten) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    int notified = 0;
    AppStateSubscription subscription(app, {Change::settings}, [&notified] { ++notified; });
    const SetupChoices choices{"Hill View", kBuiltInCurrencies[2], TaxMode::inclusive, 5,
                               /*addExamples=*/false};

    // A folder in the place of the settings document: the write fails, the record stays as it was.
    fs::create_directories(folder / "settings.json.json" / "blocker");
    // The setup writes first and changes the record only after that, so a failure leaves the
    // default settings and no notice. An ordinary settings change works the other way round: it is
    // kept in memory and its write is owed.
    EXPECT_THROW(completeSetup(app, choices), std::exception);
    EXPECT_EQ(app.data().settings, Settings());
    EXPECT_EQ(notified, 0);

    fs::remove_all(folder / "settings.json.json");
    completeSetup(app, choices);
    EXPECT_TRUE(app.data().settings.setupDone);
    EXPECT_EQ(notified, 1);
    // The fresh start shows that the answers are on disk, the flag that the setup is done among
    // them.
    AppState next(parent, fixedNow);
    next.loadAppData({}, nullptr);
    EXPECT_TRUE(next.data().settings.setupDone);
    EXPECT_EQ(next.data().settings.storeName, "Hill View");
    EXPECT_EQ(next.data().settings.currency.code, "GBP");
}

TEST_F(AppStateTest, ASettingsChangeIsWrittenOrOwed) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    int notified = 0;
    AppStateSubscription subscription(app, {Change::settings}, [&notified] { ++notified; });
    updateSettings(app, [](Settings& s) { s.passMark = 45; });
    EXPECT_EQ(notified, 1);
    EXPECT_NE(readFile(folder / "settings.json.json").find("\"passMark\":45"), std::string::npos);

    // A folder in the place of the settings document makes its write fail.
    fs::remove(folder / "settings.json.json");
    fs::create_directories(folder / "settings.json.json" / "blocker");
    // The failure is reported although the new value stays in force and listeners are told, which
    // is why the count of notices goes up to 2.
    EXPECT_THROW(updateSettings(app, [](Settings& s) { s.dueDay = 3; }), WriteOwed);
    EXPECT_EQ(app.data().settings.dueDay, 3);  // kept in memory
    EXPECT_EQ(notified, 2);
    ASSERT_EQ(app.owedWrites().size(), 1u);
    fs::remove_all(folder / "settings.json.json");
    EXPECT_TRUE(app.retryOwedWrites());
    EXPECT_NE(readFile(folder / "settings.json.json").find("\"dueDay\":3"), std::string::npos);
}

TEST_F(AppStateTest, ARestoreBringsBackTheBackedUpDataInOneStep) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    updateSettings(app, [](Settings& s) {
        s.storeName = "Hill View";
        s.language = "fr";
    });
    const std::string backup = exportBackup(app);
    const DataSet* before = &app.data();
    // The data is moved away from the backup, in name and language, so that the restore has
    // something visible to undo.
    updateSettings(app, [](Settings& s) {
        s.storeName = "Changed";
        s.language = "";
    });
    const std::string billBefore = app.openBill().id;
    std::vector<Changes> heard;
    app.addListener([&](const Changes& changes) { heard.push_back(changes); });

    // A text that is no backup changes nothing.
    EXPECT_THROW(app.restoreBackup(R"({"some":"json"})"), UserError);
    EXPECT_EQ(app.data().settings.storeName, "Changed");
    EXPECT_TRUE(heard.empty());

    app.restoreBackup(backup);
    EXPECT_EQ(&app.data(), before);
    EXPECT_EQ(app.data().settings.storeName, "Hill View");
    EXPECT_EQ(l10n::currentLanguageCode(), "fr");
    EXPECT_NE(app.openBill().id, billBefore);  // the bill being built is dropped
    // A restore may touch any collection, so it is announced as one notice for all of them.
    EXPECT_EQ(heard, std::vector<Changes>{Changes::all()});
    // The replaced folder is kept aside.
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(parent)) {
        if (entry.path().filename().string().starts_with("tessaro-before-restore-")) ++keptAside;
    }
    // Exactly one folder is kept, so the refused text earlier did not set the data aside either.
    EXPECT_EQ(keptAside, 1);
    EXPECT_NE(readFile(folder / "settings.json.json").find("Hill View"), std::string::npos);
}

}  // namespace
}  // namespace tessaro
