/*
 * Holds the interface languages and matches the system's locale names against them.
 * languageOfLocale reduces a name to a lower-case code, and deviceLanguageCode looks that code up
 * with findLanguage, going on to the next name when the table lacks it. The two isolate functions
 * wrap text in Unicode direction marks.
 */
#include "app/shell/languages.h"

#include <algorithm>
#include <utility>

namespace tessaro {

// English has to stay first, because findLanguage falls back to the front entry.
const std::array<AppLanguage, 17> kAppLanguages{{
    {"en", "English", false},
    {"ar", "\u0627\u0644\u0639\u0631\u0628\u064a\u0629", true},
    {"bn", "\u09ac\u09be\u0982\u09b2\u09be", false},
    {"de", "Deutsch", false},
    {"es", "Espa\u00f1ol", false},
    {"fr", "Fran\u00e7ais", false},
    {"hi", "\u0939\u093f\u0928\u094d\u0926\u0940", false},
    {"id", "Bahasa Indonesia", false},
    {"ja", "\u65e5\u672c\u8a9e", false},
    {"ko", "\ud55c\uad6d\uc5b4", false},
    {"pt", "Portugu\u00eas", false},
    {"ru", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439", false},
    {"sw", "Kiswahili", false},
    {"tr", "T\u00fcrk\u00e7e", false},
    {"ur", "\u0627\u0631\u062f\u0648", true},
    {"vi", "Ti\u1ebfng Vi\u1ec7t", false},
    {"zh", "\u4e2d\u6587", false},
}};

namespace {

// Codes that locale names may still carry, mapped as the system's locale tables map them: withdrawn
// two-letter codes, and the three-letter codes of the interface languages.
constexpr std::pair<std::string_view, std::string_view> kCodeAliases[] = {
    {"in", "id"},  {"iw", "he"},  {"ji", "yi"},  {"jw", "jv"},  {"mo", "ro"},  {"no", "nb"},
    {"tl", "fil"}, {"eng", "en"}, {"ara", "ar"}, {"ben", "bn"}, {"deu", "de"}, {"spa", "es"},
    {"fra", "fr"}, {"hin", "hi"}, {"ind", "id"}, {"jpn", "ja"}, {"kor", "ko"}, {"por", "pt"},
    {"rus", "ru"}, {"swa", "sw"}, {"tur", "tr"}, {"urd", "ur"}, {"vie", "vi"}, {"zho", "zh"},
};

}  // namespace

const AppLanguage& findLanguage(std::string_view code) {
    for (const auto& language : kAppLanguages) {
        if (language.code == code) return language;
    }
    return kAppLanguages.front();
}

std::string languageOfLocale(std::string_view localeName) {
    // Without a separator this is npos, and substr then keeps the whole name.
    const std::size_t end = localeName.find_first_of("-_.@");
    std::string code(localeName.substr(0, end));
    for (char& c : code) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const bool letters = std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    // An empty code passes the letter test, so the length check is what refuses it; the "C" of
    // "C.UTF-8" is refused by length too.
    if (!letters || code.size() < 2 || code.size() > 3) return {};
    for (const auto& [alias, current] : kCodeAliases) {
        if (code == alias) return std::string(current);
    }
    return code;
}

std::string deviceLanguageCode(const std::vector<std::string>& preferredLocales) {
    for (const auto& name : preferredLocales) {
        const std::string code = languageOfLocale(name);
        // findLanguage answers English for an unknown code, so comparing the codes tells a match
        // from the fallback: "nl" comes back as "en" and is passed over.
        if (!code.empty() && findLanguage(code).code == code) return code;
    }
    return "en";
}

std::string isolateLtr(std::string_view text) {
    std::string out = "\u2066";
    out += text;
    // Without this closing mark the isolate would run on to the end of the paragraph.
    out += "\u2069";
    return out;
}

std::string isolateUserText(std::string_view text) {
    std::string out = "\u2068";
    out += text;
    out += "\u2069";
    return out;
}

}  // namespace tessaro
