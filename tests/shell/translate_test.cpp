/*
 * Exercises translation from filling placeholders to loading whole catalogues. loadLanguage sets
 * the language code and gets JSON from a CatalogueReader; tr and translate then look up the
 * English text, fall back to it when there is no usable entry, and fill in the arguments.
 * trPercent also puts a number and its percent sign into one isolate. The loaded catalogue is
 * shared state that lasts between tests, so the Catalogue fixture goes back to English after each.
 */
#include "app/shell/translate.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace tessaro::l10n {
namespace {

TEST(FillPlaceholders, ReplacesNamedArgumentsInOrder) {
    struct Case {
        const char* text;
        Args args;
        const char* expected;
    };
    // Arguments are applied one after another to the text so far. With a = "{b}" first, the later
    // b fills the inserted placeholder and gives "filled"; with b first, the inserted "{b}" stays.
    // A value that contains its own placeholder is not filled again, and doubled braces are no
    // escape: "{{n}}" gives "{v}".
    const Case cases[] = {
        {"Roll {n}", {{"n", 12}}, "Roll 12"},
        {"{a} and {a}", {{"a", "x"}}, "x and x"},
        {"Paid {amount} of {total}",
         {{"amount", "$5.00"}, {"total", std::string("$9.00")}},
         "Paid $5.00 of $9.00"},
        {"Missing {b} stays", {{"a", 1}}, "Missing {b} stays"},
        {"{a}", {{"a", "{b}"}, {"b", "filled"}}, "filled"},
        {"{b}{a}", {{"b", "1"}, {"a", "{b}"}}, "1{b}"},
        {"{x} {y} {z} {w}", {{"x", 2.0}, {"y", 1.5}, {"z", -7LL}, {"w", true}}, "2.0 1.5 -7 true"},
        {"{n}", {{"n", std::numeric_limits<std::uint64_t>::max()}}, "18446744073709551615"},
        {"{{n}}", {{"n", "v"}}, "{v}"},
        {"{}", {{"", "empty"}}, "empty"},
        {"no braces", {{"n", 1}}, "no braces"},
        {"{n}", {{"n", "{n}"}}, "{n}"},
    };
    for (const auto& c : cases) EXPECT_EQ(fillPlaceholders(c.text, c.args), c.expected) << c.text;
}

class Catalogue : public ::testing::Test {
  protected:
    // An empty reader is enough here, since English asks for no catalogue.
    void TearDown() override { loadLanguage("en", {}); }

    static CatalogueReader serving(std::string json) {
        // The text is captured by value, so the reader stays usable after serving returns; it
        // gives the same JSON for whatever code it is asked.
        return [json](std::string_view) -> std::optional<std::string> { return json; };
    }
};

TEST_F(Catalogue, EnglishBeforeAnyLanguageAndWithoutCatalogue) {
    EXPECT_EQ(currentLanguageCode(), "en");
    EXPECT_EQ(tr("Students"), "Students");
    EXPECT_EQ(tr("Roll {n}", {{"n", 3}}), "Roll 3");
    // Without arguments the placeholder is left standing.
    EXPECT_EQ(tr("{n} left"), "{n} left");
}

TEST_F(Catalogue, TranslatesTextsThatHaveANonEmptyTextValue) {
    loadLanguage("fr", serving(R"({"Students":"\u00c9l\u00e8ves","Roll {n}":"N\u00b0 {n}","Empty":"",)"
                               R"("Number":5,"Nested":{"a":"b"},"List":["x"],"Null":null})"));
    EXPECT_EQ(currentLanguageCode(), "fr");
    EXPECT_EQ(tr("Students"), "\u00c9l\u00e8ves");
    EXPECT_EQ(tr("Roll {n}", {{"n", 7}}), "N\u00b0 7");
    EXPECT_EQ(translate("Teachers {n}", {{"n", 2}}), "Teachers 2");  // missing: English, still filled
    // An empty text or a value of another type counts as missing, and does not spoil the other
    // entries.
    for (const char* english : {"Empty", "Number", "Nested", "List", "Null"}) EXPECT_EQ(tr(english), english);
}

TEST_F(Catalogue, UnusableCatalogueLeavesEnglishUnderTheChosenCode) {
    const std::optional<std::string> unusable[] = {
        R"({"Students":)",                     // not JSON
        R"(["Students","\u00c9l\u00e8ves"])",  // a list
        R"("Students")",                       // a text
        "{\"Students\":\"\xff\xfe\"}",         // not UTF-8
        std::nullopt,                          // no file
    };
    for (const auto& bytes : unusable) {
        // A working catalogue is loaded first each time, so that a translation left over after the
        // failed load would show up as the German word.
        loadLanguage("de", serving(R"({"Students":"Sch\u00fcler"})"));
        ASSERT_EQ(tr("Students"), "Sch\u00fcler");
        loadLanguage("ar", [&](std::string_view) { return bytes; });
        EXPECT_EQ(currentLanguageCode(), "ar");
        EXPECT_EQ(tr("Students"), "Students") << bytes.value_or("(none)");
    }
    // An exception from the reader must not leave loadLanguage; it has the same effect as a
    // missing file.
    loadLanguage(
        "ar", [](std::string_view) -> std::optional<std::string> { throw std::runtime_error("no asset"); });
    EXPECT_EQ(currentLanguageCode(), "ar");
    EXPECT_EQ(tr("Students"), "Students");
}

TEST_F(Catalogue, EnglishAndUnknownCodesReadNoFile) {
    std::vector<std::string> asked;
    const CatalogueReader reader = [&](std::string_view code) -> std::optional<std::string> {
        asked.emplace_back(code);
        return R"({"Students":"x"})";
    };
    loadLanguage("es", reader);
    ASSERT_EQ(tr("Students"), "x");
    // Codes are matched with their case, so "ES" is as unknown as "xx". Each falls back to the
    // code "en" and drops the Spanish texts.
    for (const char* code : {"xx", "en", "", "ES"}) {
        loadLanguage(code, reader);
        EXPECT_EQ(currentLanguageCode(), "en") << code;
        EXPECT_EQ(tr("Students"), "Students") << code;
    }
    // Only the first load may have called the reader.
    EXPECT_EQ(asked, std::vector<std::string>{"es"});
    EXPECT_EQ(catalogueAssetPath("es"), "assets/l10n/es.json");
}

// A percentage keeps its sign inside the number's isolate wherever the language writes the sign, so that
// "40%" does not read "%40" in a right-to-left line.
TEST_F(Catalogue, PercentSignJoinsItsNumbersIsolate) {
    const std::string turkish = R"({"{n}% margin":"%{n} k\u00e2r marj\u0131",)"
                                R"("Pass mark {n}%.":"Ge\u00e7me notu %{n}.",)"
                                R"("{n}% of {total}":"{total} i\u00e7inde %{n}"})";
    struct Case {
        const char* language;
        const char* text;
        Args args;
        const char* expected;
    };
    // Only a placeholder with a sign beside it gets an isolate, so in "{n} left, {n}%" the first
    // number stays bare. For Turkish the sign comes first in the catalogue text: "%{n}" with 40.0
    // becomes "%40.0" inside the marks.
    const Case cases[] = {
        {"en", "{n}% margin", {{"n", "40.0"}}, "\u206640.0%\u2069 margin"},
        {"en",
         "Leave empty to use the store rate ({n}%)",
         {{"n", 5}},
         "Leave empty to use the store rate (\u20665%\u2069)"},
        {"en", "{n}% of {total}", {{"n", 3}, {"total", 9}}, "\u20663%\u2069 of 9"},  // no sign beside {total}
        {"en", "{n} left, {n}%", {{"n", 2}}, "2 left, \u20662%\u2069"},
        {"en", "No percentage {n}", {{"n", 2}}, "No percentage 2"},
        {"en", "{m}% and {n}%", {{"m", 1}, {"n", 2}}, "\u20661%\u2069 and \u20662%\u2069"},
        {"tr", "{n}% margin", {{"n", "40.0"}}, "\u2066%40.0\u2069 k\u00e2r marj\u0131"},
        {"tr", "Pass mark {n}%.", {{"n", 40}}, "Ge\u00e7me notu \u2066%40\u2069."},
        {"tr", "{n}% of {total}", {{"n", 3}, {"total", 9}}, "9 i\u00e7inde \u2066%3\u2069"},
    };
    for (const Case& c : cases) {
        // The English rows are given the Turkish reader too, but English does not use it.
        loadLanguage(c.language, serving(turkish));
        EXPECT_EQ(trPercent(c.text, c.args), c.expected) << c.language << " " << c.text;
    }
}

}  // namespace
}  // namespace tessaro::l10n
