#include "app/data/side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace tessaro {
namespace {

std::vector<std::function<void()>> countingTasks(std::size_t n, std::atomic<int>& ran,
                                                 const std::function<void(std::size_t)>& also = {}) {
    std::vector<std::function<void()>> tasks;
    for (std::size_t i = 0; i < n; ++i) {
        tasks.push_back([&ran, also, i] {
            if (also) also(i);
            ++ran;
        });
    }
    return tasks;
}

// Every task runs once, however many there are and however deep they run tasks of their own: more waiting
// tasks than threads must not stop the run.
TEST(RunSideBySide, RunsEveryTaskOnceAlsoWhenTasksRunTasks) {
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{16}}) {
        std::atomic<int> ran = 0;
        auto tasks = countingTasks(n, ran);
        runSideBySide(tasks);
        EXPECT_EQ(ran, static_cast<int>(n));
    }
    std::atomic<int> inner = 0;
    std::atomic<int> outer = 0;
    auto tasks = countingTasks(12, outer, [&inner](std::size_t) {
        std::atomic<int> deepest = 0;
        auto middle = countingTasks(6, inner, [&deepest](std::size_t) {
            auto last = countingTasks(3, deepest);
            runSideBySide(last);
        });
        runSideBySide(middle);
        EXPECT_EQ(deepest, 18);
    });
    runSideBySide(tasks);
    EXPECT_EQ(outer, 12);
    EXPECT_EQ(inner, 72);
}

// A failure, in the caller's task or another, comes out of the run once every other task has ended.
TEST(RunSideBySide, AFailureComesOutAfterEveryOtherTaskHasRun) {
    for (const std::size_t failing : {std::size_t{0}, std::size_t{5}}) {
        std::atomic<int> ran = 0;
        auto tasks = countingTasks(8, ran, [failing](std::size_t i) {
            if (i == failing) throw std::runtime_error("task failed");
        });
        EXPECT_THROW(runSideBySide(tasks), std::runtime_error) << failing;
        EXPECT_EQ(ran, 7) << failing;
    }
}

}  // namespace
}  // namespace tessaro
