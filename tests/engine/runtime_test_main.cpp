// GoogleTest main for tests that need the toolkit: the engine's runtime makes the one QApplication.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/runtime.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    tessaro::engine::Runtime runtime;
    return RUN_ALL_TESTS();
}
