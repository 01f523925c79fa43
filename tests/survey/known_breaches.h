#pragma once

// Breaches the survey finds that another open issue mends. The list only shrinks: a breach not in it fails
// the survey, and an entry that no longer happens is printed so that it is taken out.

#include <vector>

namespace tessaro::survey {

struct KnownBreach {
    const char* screen;  // the survey's name of the screen
    const char* rule;
    const char* widget;  // a part of the breach's widget name that tells it
    const char* mendedBy;
};

inline const std::vector<KnownBreach>& knownBreaches() {
    // The widget parts are the stress school's own names and amounts, the same in every language.
    static const std::vector<KnownBreach> known{
        // The Reports' fees-by-class table: its columns' widths cut wide amounts and the Arabic "Due now".
        {"ReportsScreen", "cut", "\u0627\u0644\u0645\u0633\u062a\u062d\u0642 \u0627\u0644\u0622\u0646",
         "#34 (the fees-by-class columns)"},
    };
    return known;
}

}  // namespace tessaro::survey
