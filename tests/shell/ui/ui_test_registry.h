#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QApplication;

namespace tessaro::test {

// Every test class of the program adds itself here; main runs them one after another.
std::vector<std::function<QObject*()>>& uiTestFactories();

struct RegisterUiTest {
    explicit RegisterUiTest(std::function<QObject*()> factory) {
        uiTestFactories().push_back(std::move(factory));
    }
};

// What every suite of one test program needs before it runs (the bundled fonts, a theme); the program's own
// files add theirs, so that one main serves every program.
std::vector<std::function<void(QApplication&)>>& uiTestSetUps();

struct RegisterUiTestSetUp {
    explicit RegisterUiTestSetUp(std::function<void(QApplication&)> setUp) {
        uiTestSetUps().push_back(std::move(setUp));
    }
};

}  // namespace tessaro::test

#define TESSARO_UI_TEST(Class) \
    static const ::tessaro::test::RegisterUiTest registered##Class([]() -> QObject* { return new Class; })
