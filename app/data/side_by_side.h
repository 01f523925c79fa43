#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace tessaro {

// Runs the tasks side by side on a few threads kept for the purpose, the calling thread taking part, and
// returns when every one has ended; then rethrows the first failure, if any. A task may run tasks of its own
// this way: a thread that waits runs queued tasks meanwhile, so waits cannot close a circle. The threads are
// kept because starting one cost more here than writing a piece of a document on it.
void runSideBySide(std::vector<std::function<void()>>& tasks);
// How many tasks run at once, the caller's thread included: more pieces of one job than this only wait.
std::size_t sideBySideWidth();

}  // namespace tessaro
