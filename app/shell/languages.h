#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// An interface language: its code, its name in its own language and whether its lines run right to left.
struct AppLanguage {
    std::string_view code;
    std::string_view nativeName;
    bool rightToLeft = false;
};

// The 17 interface languages in the order of the language chooser; English first.
extern const std::array<AppLanguage, 17> kAppLanguages;

// The interface language with exactly this code; English when there is none.
const AppLanguage& findLanguage(std::string_view code);

// The language code of one locale name as the system gives it ("pt-BR", "zh_Hant_TW", "de_AT.UTF-8@euro"):
// the first subtag in lower case with legacy and three-letter codes mapped to today's codes ("iw" gives "he",
// "in" gives "id", "no" gives "nb", "deu" gives "de"). Empty when the name has no language subtag.
std::string languageOfLocale(std::string_view localeName);

// The first of the device's preferred locales, in their order, whose language is an interface language;
// "en" when none is. Region and script do not matter.
std::string deviceLanguageCode(const std::vector<std::string>& preferredLocales);

// The text between a left-to-right isolate and its pop (U+2066, U+2069), so that numbers and codes keep their
// order inside right-to-left lines.
std::string isolateLtr(std::string_view text);

// The text between a first-strong isolate and its pop (U+2068, U+2069): a name, an address or a note written
// by a user takes its own direction from its first letter without turning the line around it, and the line
// keeps the interface language's direction.
std::string isolateUserText(std::string_view text);

}  // namespace tessaro
