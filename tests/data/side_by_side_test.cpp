#include "app/data/side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// Tasks waited for one by one, in any order: each wait returns once its task has ended, and a failure comes
// out of the wait for the failing task only.
TEST(SideBySide, EachWaitGivesItsOwnTaskEndedWithItsOwnFailure) {
    constexpr std::size_t kTasks = 24;
    std::vector<std::atomic<bool>> ended(kTasks);
    SideBySide side;
    for (std::size_t i = 0; i < kTasks; ++i) {
        EXPECT_EQ(side.add([&ended, i] {
            // Later tasks end sooner, so that waits in order find some ended and some still running.
            std::this_thread::sleep_for(std::chrono::microseconds(50 * (kTasks - i)));
            ended[i] = true;
            if (i % 7 == 3) throw std::runtime_error("task " + std::to_string(i));
        }),
                  i);
    }
    for (const std::size_t i :
         {std::size_t{5}, std::size_t{0}, std::size_t{3}, std::size_t{23}, std::size_t{10}}) {
        if (i % 7 == 3) {
            EXPECT_THROW(side.wait(i), std::runtime_error) << i;
        } else {
            EXPECT_NO_THROW(side.wait(i)) << i;
        }
        EXPECT_TRUE(ended[i]) << i;
        // A failure is kept: waiting again gives it again.
        if (i % 7 == 3) {
            EXPECT_THROW(side.wait(i), std::runtime_error) << i;
        }
    }
}

// Going, it waits for every task it was given, waited for or not, failed or not, so that no task outlives
// what it uses; tasks added after others have started run too.
TEST(SideBySide, GoingWaitsForEveryTask) {
    std::atomic<int> ended = 0;
    {
        SideBySide side;
        for (int i = 0; i < 6; ++i) {
            side.add([&ended, i] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++ended;
                if (i == 2) throw std::runtime_error("not waited for");
            });
        }
        side.wait(0);
        for (int i = 0; i < 6; ++i) side.add([&ended] { ++ended; });
    }
    EXPECT_EQ(ended, 12);
}

// A task may wait for tasks of its own while every kept thread is busy: the waiting threads run them.
TEST(SideBySide, TasksWaitingForTasksDoNotStopEachOther) {
    std::atomic<int> inner = 0;
    SideBySide outer;
    for (int i = 0; i < 8; ++i) {
        outer.add([&inner] {
            SideBySide own;
            for (int j = 0; j < 8; ++j) own.add([&inner] { ++inner; });
            for (std::size_t j = 0; j < 8; ++j) own.wait(j);
        });
    }
    for (std::size_t i = 0; i < 8; ++i) outer.wait(i);
    EXPECT_EQ(inner, 64);
}

#ifndef _WIN32
// A child made by fork after the kept threads have run tasks has none of those threads; it still runs tasks
// side by side to the end, on the threads that wait for them.
TEST(SideBySide, AForkedChildStillRunsItsTasks) {
    std::atomic<int> ran = 0;
    auto warmUp = countingTasks(8, ran);
    runSideBySide(warmUp);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::atomic<int> inChild = 0;
        SideBySide side;
        for (int i = 0; i < 20; ++i) side.add([&inChild] { ++inChild; });
        for (std::size_t i = 0; i < 20; ++i) side.wait(i);
        auto more = countingTasks(6, inChild);
        runSideBySide(more);
        _exit(inChild == 26 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
}  // namespace tessaro
