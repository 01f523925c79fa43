#pragma once

#include "app/shell/ui/fonts.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

// The counter's screens are measured in the fonts the program ships.
inline const RegisterUiTestSetUp counterFonts([](QApplication&) { registerBundledFonts(); });

}  // namespace tessaro::test
