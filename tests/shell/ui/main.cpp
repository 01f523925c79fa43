/*
 * Runs the registered test suites one after another in a single process and turns the sum of their
 * failures into the exit code. The set-up functions receive the application first; then each
 * factory builds its suite, which runs unless a name was given and differs.
 */
#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

// A function-local static is built on the first call, so a caller that runs during static
// initialisation still finds a constructed vector.
std::vector<std::function<QObject*()>>& uiTestFactories() {
    static std::vector<std::function<QObject*()>> factories;
    return factories;
}

std::vector<std::function<void(QApplication&)>>& uiTestSetUps() {
    static std::vector<std::function<void(QApplication&)>> setUps;
    return setUps;
}

}  // namespace tessaro::test

// ui_tests [SuiteName] [Qt Test options]: every suite, or only the one named (e.g. PortalTest).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    for (const auto& setUp : tessaro::test::uiTestSetUps()) setUp(app);
    std::vector<char*> args(argv, argv + argc);
    QString only;
    if (args.size() > 1 && args[1][0] != '-') {
        only = QString::fromLocal8Bit(args[1]);
        args.erase(args.begin() + 1);
    }
    int failures = 0;
    for (const auto& factory : tessaro::test::uiTestFactories()) {
        std::unique_ptr<QObject> suite(factory());
        // The class name carries its namespaces, so "tessaro::test::PortalTest" is cut down to
        // "PortalTest" before it is compared.
        const QString name =
            QString::fromLatin1(suite->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (!only.isEmpty() && name != only) continue;
        failures += QTest::qExec(suite.get(), static_cast<int>(args.size()), args.data());
    }
    return failures == 0 ? 0 : 1;
}
