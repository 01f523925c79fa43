/*
 * Builds registered suites through their factories and turns their summed failures into the exit
 * code.
 */
#include <QApplication>
#include <QTest>
#include <memory>

#include "tests/ui/ui_test_registry.h"

namespace tessaro::test {

std::vector<std::function<QObject*()>>& uiTestFactories() {
    // Function-local, so it is constructed on first use, even by another file's static
    // initializer.
    static std::vector<std::function<QObject*()>> factories;
    return factories;
}

}  // namespace tessaro::test

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failures = 0;
    for (const auto& factory : tessaro::test::uiTestFactories()) {
        std::unique_ptr<QObject> suite(factory());
        failures += QTest::qExec(suite.get(), argc, argv);
    }
    // Collapsed to 1 because POSIX keeps only eight bits: 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}
