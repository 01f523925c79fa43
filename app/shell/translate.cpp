/*
 * Keeps one catalogue for the whole program, a map from English text to translation together with
 * its language code. loadLanguage replaces both at once, and translate and trPercent look texts up
 * in it, falling back to the English text. Nothing here locks it, so a load must not run beside
 * lookups on another thread.
 */
#include "app/shell/translate.h"

#include <cmath>
#include <exception>
#include <map>

#include "app/data/json.h"
#include "app/shell/languages.h"

namespace tessaro::l10n {

namespace {

struct Translations {
    // std::less<> lets find take a string_view without building a string for each lookup.
    std::map<std::string, std::string, std::less<>> table;
    std::string code = "en";
};

Translations& translations() {
    static Translations current;
    return current;
}

std::map<std::string, std::string, std::less<>> readCatalogue(std::string_view jsonText) {
    const Json catalogue = parseJson(jsonText);
    std::map<std::string, std::string, std::less<>> table;
    if (!catalogue.is_object()) return table;
    for (const auto& [english, translated] : catalogue.items()) {
        // An empty translation is left out so that the lookup falls back to English instead of
        // showing a blank.
        if (translated.is_string() && !translated.get_ref<const std::string&>().empty()) {
            table.emplace(english, translated.get<std::string>());
        }
    }
    return table;
}

}  // namespace

std::string translate(std::string_view text, const Args& args) {
    const auto& table = translations().table;
    const auto found = table.find(text);
    const std::string_view t = found == table.end() ? text : std::string_view(found->second);
    if (args.empty()) return std::string(t);
    return fillPlaceholders(t, args);
}

std::string trPercent(std::string_view text, const Args& args) {
    // Translated without arguments, so the placeholders are still there to be matched with their
    // percent signs.
    std::string t = translate(text, {});
    for (const auto& [key, value] : args) {
        const std::string placeholder = "{" + key + "}";
        for (const std::string& percent : {placeholder + "%", "%" + placeholder}) {
            const std::string isolated = isolateLtr(percent);
            // The search resumes behind the inserted isolate, because the isolate contains the
            // searched text and would be found again without end.
            for (std::size_t at = t.find(percent); at != std::string::npos;
                 at = t.find(percent, at + isolated.size())) {
                t.replace(at, percent.size(), isolated);
            }
        }
    }
    return fillPlaceholders(t, args);
}

std::string catalogueAssetPath(std::string_view code) {
    return "assets/l10n/" + std::string(code) + ".json";
}

void loadLanguage(std::string_view code, const CatalogueReader& readCatalogueFile) {
    // Built aside and moved in at the end, so lookups never meet a new code with the old table.
    Translations next;
    next.code = findLanguage(code).code;
    if (next.code != "en") {
        // A catalogue that cannot be used must never stop the program: the interface stays English.
        try {
            if (readCatalogueFile) {
                if (const auto bytes = readCatalogueFile(next.code)) next.table = readCatalogue(*bytes);
            }
        } catch (const std::exception&) {
            next.table.clear();
        }
    }
    translations() = std::move(next);
}

// The reference stays valid across loadLanguage but then reads the new code; copy it to remember
// the old one.
const std::string& currentLanguageCode() {
    return translations().code;
}

}  // namespace tessaro::l10n
