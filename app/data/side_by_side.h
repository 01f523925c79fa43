#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tessaro {

// Runs the tasks side by side on a few threads kept for the purpose, the calling thread taking part, and
// returns when every one has ended; then rethrows the failure of the first task that failed, if any. A task
// may run tasks of its own this way: a thread that waits runs queued tasks meanwhile, so waits cannot close a
// circle. The threads are kept because starting one cost more here than writing a piece of a document on it.
void runSideBySide(std::vector<std::function<void()>>& tasks);
// How many tasks run at once, the caller's thread included: more pieces of one job than this only wait.
std::size_t sideBySideWidth();

// Tasks queued on the same threads and waited for one by one, so that the first can be used while later ones
// still run. A task's failure reaches the wait for that task only. Going, it waits for every task it was
// given.
class SideBySide {
  public:
    SideBySide();
    ~SideBySide();
    SideBySide(const SideBySide&) = delete;
    SideBySide& operator=(const SideBySide&) = delete;

    // Queues the task; returns its number, counted from 0 in the order given.
    std::size_t add(std::function<void()> task);
    // Returns when the task has ended, running queued tasks meanwhile; rethrows its failure.
    void wait(std::size_t task);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tessaro
