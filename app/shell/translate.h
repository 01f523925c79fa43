#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/user_error.h"

namespace tessaro::l10n {

// Placeholder values and their filling are shared with UserError.
using Arg = PlaceholderValue;
using Args = PlaceholderArgs;

// Every "{key}" of the text replaced by its argument, key by key in the order given; each replacement works
// on the text as filled so far, so a value that carries "{b}" is filled by a later argument named b.
// A placeholder without an argument stays as written.
inline std::string fillPlaceholders(std::string_view text, const Args& args) {
    return replacePlaceholders(text, args);
}

// The current catalogue's translation of an English text (the text itself when it has none), then its
// placeholders filled.
std::string translate(std::string_view text, const Args& args);
inline std::string tr(std::string_view text, const Args& args = {}) {
    return translate(text, args);
}

// The translation of a text that holds a percentage ("Pass mark {n}%"; Turkish writes "%{n}"): each
// placeholder with a percent sign beside it in the translation is filled as one left-to-right isolate with
// its sign, so that "40%" keeps its order inside a right-to-left line wherever the language puts the sign.
std::string trPercent(std::string_view text, const Args& args);

// The catalogue file of a language inside the application's assets: "assets/l10n/<code>.json".
std::string catalogueAssetPath(std::string_view code);

// Reads a catalogue file's bytes for a language code; nothing when there is no such file.
using CatalogueReader = std::function<std::optional<std::string>(std::string_view code)>;

// Makes a language current. An unknown code becomes "en"; English reads no catalogue. A catalogue that is
// missing, unreadable or not a JSON object leaves every text English while the code still names the language;
// inside an object only non-empty text values count. Never throws.
void loadLanguage(std::string_view code, const CatalogueReader& readCatalogue);

// The code of the current interface language ("en" until a language is loaded).
const std::string& currentLanguageCode();

}  // namespace tessaro::l10n
