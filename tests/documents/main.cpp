/*
 * Runs the registered suites one by one under a single QApplication and exits with 1 if they
 * report failures.
 */
#include <QApplication>
#include <QTest>
#include <memory>

#include "tests/documents/document_suites.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failures = 0;
    for (const auto& make : tessaro::test::documentSuites()) {
        std::unique_ptr<QObject> suite(make());
        failures += QTest::qExec(suite.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
