/*
 * Checks the warning about saved data: none when nothing is wrong, a sentence naming the damaged
 * documents, or the message of a failed load. The loaded language outlives a test, so the fixture
 * puts English back after each one.
 */
#include "app/shell/load_warning.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

class LoadWarningTest : public ::testing::Test {
  protected:
    void TearDown() override { l10n::loadLanguage("en", {}); }
};

TEST_F(LoadWarningTest, NamesTheDamagedDocumentsUnlessTheLoadFailed) {
    using How = DamagedDoc::How;
    const std::vector<DamagedDoc> damaged{{"products.json", How::unreadable},
                                          {"customers.json", How::partlyRead}};
    EXPECT_EQ(loadWarning(std::nullopt, {}), std::nullopt);
    EXPECT_EQ(
        loadWarning(std::nullopt, damaged),
        "Some saved data could not be read completely: products.json, customers.json. A copy of each file "
        "is kept in the data folder.");
    const std::string failed = "Your saved data could not be read. Restore a backup in Settings.";
    // The failure message replaces the list: the same two documents are passed in but not named.
    EXPECT_EQ(loadWarning(failed, damaged), failed);
}

TEST_F(LoadWarningTest, IsInTheInterfaceLanguage) {
    // The key is the English sentence with {names} still in it, so one translation serves whatever
    // files are damaged.
    l10n::loadLanguage("de", [](std::string_view) -> std::optional<std::string> {
        return R"({"Some saved data could not be read completely: {names}. A copy of each file is kept in the )"
               R"(data folder.": "Nicht vollständig gelesen: {names}."})";
    });
    EXPECT_EQ(loadWarning(std::nullopt, {{"held.json", DamagedDoc::How::unreadable}}),
              "Nicht vollständig gelesen: held.json.");
}

}  // namespace
}  // namespace tessaro
