/*
 * Checks the text that warns, at closing, of documents that are still unsaved, in English and
 * through a translated catalogue.
 */
#include "app/shell/close_warning.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

class CloseWarningTest : public ::testing::Test {
  protected:
    void TearDown() override { l10n::loadLanguage("en", {}); }
};

// The names are joined by commas in the order given, and the document of the students appears as
// "customers.json".
TEST_F(CloseWarningTest, NamesEveryOwedDocumentAndTheCause) {
    const DocRefs owed{DocRef::of(DocRef::Kind::students), DocRef::of(DocRef::Kind::charges)};
    EXPECT_EQ(unsavedAtCloseText(owed, "disk full"),
              "These changes could not be saved: customers.json, charges.json (disk full). If you close now, "
              "they are lost.");
}

TEST_F(CloseWarningTest, IsInTheInterfaceLanguage) {
    // The catalogue's key is the English sentence with its placeholders, which are filled in after
    // translation.
    l10n::loadLanguage("de", [](std::string_view) -> std::optional<std::string> {
        return R"({"These changes could not be saved: {names} ({e}). If you close now, they are lost.": )"
               R"("Nicht gespeichert: {names} ({e})."})";
    });
    EXPECT_EQ(unsavedAtCloseText({DocRef::of(DocRef::Kind::students)}, "x"),
              "Nicht gespeichert: customers.json (x).");
}

}  // namespace
}  // namespace tessaro
