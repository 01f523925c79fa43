#include <QApplication>

#include "app/shell/ui/fonts.h"
#include "app/shell/ui/theme.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

// The students screens are measured in the fonts the program ships, in its light theme.
static const RegisterUiTestSetUp studentsLook([](QApplication& app) {
    registerBundledFonts();
    applyTheme(app, lightTheme());
});

}  // namespace tessaro::test
