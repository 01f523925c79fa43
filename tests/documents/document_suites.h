#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace tessaro::test {

// Every suite of the documents test program; each test file adds its own.
inline std::vector<std::function<QObject*()>>& documentSuites() {
    static std::vector<std::function<QObject*()>> suites;
    return suites;
}

template <class Suite>
struct RegisterSuite {
    RegisterSuite() {
        documentSuites().push_back([] { return new Suite; });
    }
};

}  // namespace tessaro::test
