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
    static const std::vector<KnownBreach> known{};
    return known;
}

}  // namespace tessaro::survey
