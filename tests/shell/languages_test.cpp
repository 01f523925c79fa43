/*
 * Pins the list of interface languages and the way from a device's locale names to one of them. A
 * locale name is reduced to a lower-case language code, the device's preferred locales are tried
 * in order until such a code is in the list, and a code is looked up with English as the fallback.
 * The last two tests cover the invisible Unicode marks that keep the direction of a piece of text
 * from disturbing the text around it.
 */
#include "app/shell/languages.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(AppLanguages, SeventeenInChooserOrderWithArabicAndUrduRightToLeft) {
    std::string codes;
    std::string rightToLeft;
    // Both strings are collected in list order, so a moved or added entry fails the test as well
    // as a changed code.
    for (const auto& language : kAppLanguages) {
        codes += std::string(language.code) + " ";
        if (language.rightToLeft) rightToLeft += std::string(language.code) + " ";
    }
    EXPECT_EQ(codes, "en ar bn de es fr hi id ja ko pt ru sw tr ur vi zh ");
    EXPECT_EQ(rightToLeft, "ar ur ");
    EXPECT_EQ(findLanguage("ar").nativeName, "\u0627\u0644\u0639\u0631\u0628\u064a\u0629");
    EXPECT_EQ(findLanguage("vi").nativeName, "Ti\u1ebfng Vi\u1ec7t");
    EXPECT_EQ(findLanguage("zh").nativeName, "\u4e2d\u6587");
}

// The lookup neither folds case nor cuts off a region: "DE" and "de-AT" both give English. A
// locale name has to go through languageOfLocale first.
TEST(FindLanguage, ExactCodeElseEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"ur", "ur"}, {"de", "de"}, {"en", "en"},    {"xx", "en"},
        {"", "en"},   {"DE", "en"}, {"de-AT", "en"}, {"he", "en"},
    };
    for (const auto& [code, found] : cases) EXPECT_EQ(findLanguage(code).code, found) << code;
}

TEST(LanguageOfLocale, FirstSubtagWithLegacyCodesMapped) {
    // The result need not be a language the app offers: "iw-IL" gives "he", which the list lacks.
    // An empty result means that the name holds no language, as with "C".
    const std::pair<const char*, const char*> cases[] = {
        {"pt-BR", "pt"},
        {"zh-Hant-TW", "zh"},
        {"zh_TW.UTF-8", "zh"},
        {"de_AT.UTF-8@euro", "de"},
        {"EN-gb", "en"},
        {"iw-IL", "he"},
        {"in", "id"},
        {"ji", "yi"},
        {"jw", "jv"},
        {"mo", "ro"},
        {"no-NO", "nb"},
        {"deu", "de"},
        {"zho-Hans", "zh"},
        {"sr-Latn-RS", "sr"},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"x-klingon", ""},
        {"*", ""},
        {"e1", ""},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(languageOfLocale(name), code) << name;
}

TEST(DeviceLanguageCode, FirstSupportedPreferredLocaleElseEnglish) {
    struct Case {
        std::vector<std::string> locales;
        const char* code;
    };
    // A locale without a usable language is passed over, not answered with English at once: "C"
    // names none and "sr" is not offered, so the third entry decides for "ru".
    const Case cases[] = {
        {{"iw-IL", "de-AT"}, "de"},  // Hebrew is not offered
        {{"in-ID", "en-US"}, "id"},
        {{"no-NO", "nb", "sv-SE"}, "en"},
        {{"pt-BR"}, "pt"},
        {{"zh-Hant-TW", "en"}, "zh"},
        {{"fr-CA", "es-ES"}, "fr"},
        {{"C", "sr-Latn-RS", "ru_RU.UTF-8"}, "ru"},
        {{"ar-EG", "en-US"}, "ar"},
        {{"en-GB", "ar"}, "en"},
        {{"urd-PK"}, "ur"},
        {{"he", "jw", "mo"}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(deviceLanguageCode(c.locales), c.code) << c.locales.front();
}

TEST(IsolateLtr, WrapsTheTextInALeftToRightIsolate) {
    EXPECT_EQ(isolateLtr("S-0042"), "\u2066S-0042\u2069");
    EXPECT_EQ(isolateLtr(""), "\u2066\u2069");
}

TEST(IsolateUserText, WrapsTheTextInAFirstStrongIsolate) {
    EXPECT_EQ(isolateUserText("\u0633\u0627\u0631\u0629 Khan"), "\u2068\u0633\u0627\u0631\u0629 Khan\u2069");
    EXPECT_EQ(isolateUserText(""), "\u2068\u2069");
}

}  // namespace
}  // namespace tessaro
