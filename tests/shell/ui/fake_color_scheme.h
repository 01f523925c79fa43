#pragma once

#include "app/shell/ui/color_scheme_source.h"

namespace tessaro::test {

// A system colour setting that a test (or the gallery) turns.
class FakeColorScheme : public ColorSchemeSource {
  public:
    bool prefersDark() const override { return dark; }
    void set(bool value) {
        dark = value;
        emit changed();
    }
    bool dark = false;
};

}  // namespace tessaro::test
