/*
 * Runs AppState against real files in a temporary folder: loading, damaged documents, the choice
 * of language, listeners, writes that fail and the first setup. A test prepares files if it needs
 * them, builds an AppState on the parent folder, calls loadAppData and then looks at the data, the
 * files or the number of notifications. What was really saved is proved by a second AppState that
 * loads the same folder. Failing writes are provoked by a folder standing where the document's
 * file belongs.
 */
#include "app/shell/app_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/data/ids.h"
#include "app/shell/setup.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// Each test gets its own parent folder, named with a new id. The "tessaro" folder below it holds
// the documents; SetUp only works out its path, so a test that prepares nothing starts without it.
class AppStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = fs::temp_directory_path() / ("tessaro-app-state-" + newId());
        folder = parent / "tessaro";
    }
    // The error code version of remove_all reports a failure without throwing. The language is
    // shared by the whole process, so it is set back to English for the tests that follow.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(parent, ignored);
        l10n::loadLanguage("en", nullptr);
    }
    // Adds ".json" to a name that may already end in it: "settings.json" becomes the file
    // settings.json.json, which is the name the tests below look for. Binary mode keeps the bytes
    // as given, for the later comparison.
    void writeDocFile(const std::string& name, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / (name + ".json"), std::ios::binary) << text;
    }
    // A file that can't be opened reads as an empty string, so a comparison with expected text
    // then fails.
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
    app.addListener([&] { ++notified; });
    EXPECT_FALSE(app.loaded());
    app.loadAppData({"en-US"}, nullptr);
    EXPECT_TRUE(app.loaded());
    EXPECT_FALSE(app.loadError());
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(app.data().students.empty());
    // Compares addresses: the service has to work on the very same data object as the app state,
    // not on a copy.
    EXPECT_EQ(&app.service().data(), &app.data());
}

// "lines" holds an object where a list belongs, which makes the held document unreadable. The
// settings document is well formed, yet its "Green Hill" is not taken over either: after the load
// error the data has the default "My School".
TEST_F(AppStateTest, ADamagedDocumentGivesTheLoadErrorAndIsNeverOverwritten) {
    const std::string held = R"([{"id":"b1","lines":{"not":"a list"}}])";
    const std::string settings = R"({"storeName":"Green Hill","setupDone":true})";
    writeDocFile("held.json", held);
    writeDocFile("settings.json", settings);
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    ASSERT_TRUE(app.loadError());
    EXPECT_EQ(*app.loadError(), "Your saved data could not be read. Restore a backup in Settings.");
    EXPECT_EQ(app.data().settings.storeName, "My School");
    EXPECT_EQ(&app.service().data(), &app.data());

    // The setup then writes its settings: the unread document is set aside first, byte for byte.
    app.data().settings.storeName = "New name";
    app.saveSettingsAndNotify();
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Tests for a beginning, as rfind from position 0 can match only there. The rest of the
        // name is left open.
        if (name.rfind("settings.json.json.unreadable-", 0) == 0) {
            setAside = true;
            EXPECT_EQ(readFile(entry.path()), settings);
        }
    }
    EXPECT_TRUE(setAside);
    // Nothing wrote the held document, so it still lies in its place unchanged.
    EXPECT_EQ(readFile(folder / "held.json.json"), held);
}

// A stored language wins over the device's, and an empty one leaves the choice to the device,
// where "fr-FR" gives "fr". A stored code that isn't known gives English and doesn't fall back to
// the device: "zz" with "fr-FR" ends as "en".
TEST_F(AppStateTest, TheLanguageFollowsTheSettingsOrElseTheDevice) {
    struct Case {
        const char* stored;
        std::vector<std::string> device;
        const char* expected;
    };
    const Case cases[] = {
        {"", {"fr-FR", "en"}, "fr"},
        {"", {"xx"}, "en"},
        {"ar", {"fr-FR"}, "ar"},
        {"zz", {"fr-FR"}, "en"},
    };
    for (const auto& c : cases) {
        // Clears what the case before left, so each case loads only its own settings.
        fs::remove_all(parent);
        writeDocFile("settings.json", std::string(R"({"language":")") + c.stored + "\"}");
        AppState app(parent, fixedNow);
        // An empty catalogue is enough, since only the code of the chosen language is checked.
        app.loadAppData(c.device, [](std::string_view) { return std::optional<std::string>("{}"); });
        EXPECT_EQ(l10n::currentLanguageCode(), c.expected) << c.stored;
    }
}

// The first listener removes the second in the middle of a round. The second is then skipped in
// that same round, while the third is still called; in the next round the removal is repeated for
// an id already gone and changes nothing.
TEST_F(AppStateTest, ListenersMayLeaveWhileBeingNotified) {
    AppState app(parent, fixedNow);
    std::vector<int> calls;
    // Declared before the first listener, which captures it by reference, because the id is known
    // only after the second has been added.
    AppState::ListenerId second = 0;
    app.addListener([&] {
        calls.push_back(1);
        app.removeListener(second);
    });
    second = app.addListener([&] { calls.push_back(2); });
    app.addListener([&] { calls.push_back(3); });
    app.notifyListeners();
    app.notifyListeners();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 1, 3}));
}

// The end of the inner block destroys the subscription, so the second notification no longer
// reaches the counter.
TEST_F(AppStateTest, ASubscriptionListensUntilItEnds) {
    AppState app(parent, fixedNow);
    int calls = 0;
    {
        AppStateSubscription subscription(app, [&] { ++calls; });
        app.notifyListeners();
    }
    app.notifyListeners();
    EXPECT_EQ(calls, 1);
}

TEST_F(AppStateTest, AFailedWriteIsOwedUntilALaterWriteOrTheCloseMakesIt) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    Student ann("Ann");
    const std::string id = ann.id;
    app.data().students.put(id, ann);
    const fs::path customers = folder / "customers.json.json";
    fs::create_directories(customers);  // a folder in the document's place makes its write fail
    EXPECT_ANY_THROW(app.writeStudents());
    EXPECT_TRUE(app.hasPendingWrites());
    EXPECT_FALSE(app.retryPendingWrites());  // still blocked: still owed, nothing thrown

    // The next write of another document makes the owed one too, from the data as it is then.
    fs::remove_all(customers);
    // Changed after the failed write and never written by a call of its own, so finding "555"
    // after the reload shows that the owed write used the current data.
    app.data().students.find(id)->phone = "555";
    app.saveSettingsAndNotify();
    EXPECT_FALSE(app.hasPendingWrites());
    AppState again(parent, fixedNow);
    again.loadAppData({}, nullptr);
    ASSERT_NE(again.data().students.find(id), nullptr);
    EXPECT_EQ(again.data().students.find(id)->phone, "555");
}

// Once the folder is out of the way, the retry alone makes the write and returns true. The file is
// searched as raw text, so this also depends on there being no space after the colon.
TEST_F(AppStateTest, AnOwedWriteIsMadeByTheRetryAtClose) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    app.data().counters.put("student", 7);
    const fs::path counters = folder / "counters.json.json";
    fs::create_directories(counters);
    EXPECT_ANY_THROW(app.writeCounters());
    fs::remove_all(counters);
    EXPECT_TRUE(app.retryPendingWrites());
    EXPECT_NE(readFile(counters).find("\"student\":7"), std::string::npos);
}

// The first app state ends with the inner block, before the second one loads the folder.
TEST_F(AppStateTest, SettingsAreWrittenAndReadBackByTheNextStart) {
    {
        AppState app(parent, fixedNow);
        app.loadAppData({}, nullptr);
        app.data().settings.storeName = "Green Hill";
        app.data().settings.setupDone = true;
        app.saveSettingsAndNotify();
    }
    AppState again(parent, fixedNow);
    again.loadAppData({}, nullptr);
    EXPECT_EQ(again.data().settings.storeName, "Green Hill");
    EXPECT_TRUE(again.data().settings.setupDone);
}

TEST_F(AppStateTest, TheSetupIsDoneOnlyOnceItsAnswersAreWritten) {
    AppState app(parent, fixedNow);
    app.loadAppData({}, nullptr);
    int notified = 0;
    // Subscribed after the load, so that the load's own notification isn't counted.
    AppStateSubscription subscription(app, [&notified] { ++notified; });
    const SetupChoices choices{"Hill View", kBuiltInCurrencies[2], TaxMode::inclusive, 5,
                               /*addExamples=*/false};

    // A folder in the place of the settings document: the write fails, the record stays as it was.
    fs::create_directories(folder / "settings.json.json" / "blocker");
    EXPECT_THROW(completeSetup(app, choices), std::exception);
    // After the failure the settings equal the defaults again and nobody was notified. The same
    // choices can therefore be given a second time, and that run notifies once.
    EXPECT_EQ(app.data().settings, Settings());
    EXPECT_EQ(notified, 0);

    fs::remove_all(folder / "settings.json.json");
    completeSetup(app, choices);
    EXPECT_TRUE(app.data().settings.setupDone);
    EXPECT_EQ(notified, 1);
    AppState next(parent, fixedNow);
    next.loadAppData({}, nullptr);
    EXPECT_TRUE(next.data().settings.setupDone);
    EXPECT_EQ(next.data().settings.storeName, "Hill View");
    EXPECT_EQ(next.data().settings.currency.code, "GBP");
}

}  // namespace
}  // namespace tessaro
