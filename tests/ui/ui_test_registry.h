#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace tessaro::test {

// Every test class of the program adds itself here; main runs them one after another.
std::vector<std::function<QObject*()>>& uiTestFactories();

struct RegisterUiTest {
    explicit RegisterUiTest(std::function<QObject*()> factory) {
        uiTestFactories().push_back(std::move(factory));
    }
};

}  // namespace tessaro::test

#define TESSARO_UI_TEST(Class) \
    static const ::tessaro::test::RegisterUiTest registered##Class([]() -> QObject* { return new Class; })
