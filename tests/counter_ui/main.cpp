/*
 * Runs every registered screen-test suite in turn under one QApplication with the bundled fonts,
 * and exits with 1 if any test failed.
 */
#include <QApplication>
#include <QTest>
#include <memory>

#include "app/shell/ui/fonts.h"
#include "tests/counter_ui/counter_suites.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tessaro::registerBundledFonts();
    int failures = 0;
    for (const auto& make : tessaro::test::counterSuites()) {
        std::unique_ptr<QObject> suite(make());
        failures += QTest::qExec(suite.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
