#include "app/data/side_by_side.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace tessaro {

namespace {

class Workers {
  public:
    Workers() {
        const unsigned processors = std::max(1U, std::thread::hardware_concurrency());
        const unsigned count = std::min(3U, processors > 1 ? processors - 1 : 1U);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
    }
    // Runs at exit, and when the library that holds them is unloaded: no thread may outlive the code.
    ~Workers() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
        }
        queued_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }
    std::size_t width() const { return threads_.size() + 1; }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void run(std::vector<std::function<void()>>& tasks) {
        if (tasks.empty()) return;
        Group group;
        group.left = tasks.size() - 1;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            try {
                for (std::size_t i = 1; i < tasks.size(); ++i) queue_.push_back(Task{&tasks[i], &group});
            } catch (...) {
                // Nothing of this group may stay queued once it is gone.
                std::erase_if(queue_, [&](const Task& task) { return task.group == &group; });
                throw;
            }
        }
        queued_.notify_all();
        std::exception_ptr first;
        try {
            tasks[0]();
        } catch (...) {
            first = std::current_exception();
        }
        std::unique_lock<std::mutex> hold(lock_);
        while (group.left > 0) {
            if (queue_.empty()) {
                group.ended.wait(hold);
                continue;
            }
            const Task task = queue_.front();
            queue_.pop_front();
            hold.unlock();
            execute(task);
            hold.lock();
        }
        hold.unlock();
        if (first) std::rethrow_exception(first);
        if (group.failure) std::rethrow_exception(group.failure);
    }

  private:
    struct Group {
        std::size_t left = 0;
        std::exception_ptr failure;
        std::condition_variable ended;
    };
    struct Task {
        std::function<void()>* work;
        Group* group;
    };

    void execute(const Task& task) {
        std::exception_ptr failure;
        try {
            (*task.work)();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> hold(lock_);
        if (failure && !task.group->failure) task.group->failure = failure;
        if (--task.group->left == 0) task.group->ended.notify_all();
    }

    void serve() {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            queued_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping
            const Task task = queue_.front();
            queue_.pop_front();
            hold.unlock();
            execute(task);
            hold.lock();
        }
    }

    std::mutex lock_;
    std::condition_variable queued_;
    std::deque<Task> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

Workers& workers() {
    static Workers kept;
    return kept;
}

}  // namespace

std::size_t sideBySideWidth() {
    return workers().width();
}

void runSideBySide(std::vector<std::function<void()>>& tasks) {
    if (tasks.size() == 1) return tasks.front()();
    workers().run(tasks);
}

}  // namespace tessaro
