#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace tessaro::test {

// Every suite of the counter's screen tests; each test file adds its own.
inline std::vector<std::function<QObject*()>>& counterSuites() {
    static std::vector<std::function<QObject*()>> suites;
    return suites;
}

template <class Suite>
struct RegisterSuite {
    RegisterSuite() {
        counterSuites().push_back([] { return new Suite; });
    }
};

}  // namespace tessaro::test
