#include "app/data/side_by_side.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace tessaro {

namespace {

// The tasks of one SideBySide. Deques, so that a task's slots stay where they are while more are added.
struct Group {
    std::deque<std::function<void()>> work;
    std::deque<std::exception_ptr> failure;
    std::deque<bool> ended;
    std::condition_variable changed;
};

class Workers;
Workers& workers();

class Workers {
  public:
    Workers() {
        const unsigned processors = std::max(1U, std::thread::hardware_concurrency());
        const unsigned count = std::min(3U, processors > 1 ? processors - 1 : 1U);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
#ifndef _WIN32
        pthread_atfork([] { workers().lock_.lock(); }, [] { workers().lock_.unlock(); },
                       [] { workers().goOnAloneAfterFork(); });
#endif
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
    std::size_t width() const {
        return threads_.size() + 1;
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    std::size_t add(Group& group, std::function<void()> work) {
        std::size_t index = 0;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            index = group.work.size();
            group.work.push_back(std::move(work));
            group.failure.emplace_back();
            group.ended.push_back(true);
            queue_.push_back(Task{&group, index});
            group.ended.back() = false;
        }
        queued_.notify_one();
        return index;
    }

    void wait(Group& group, std::size_t index) {
        std::unique_lock<std::mutex> hold(lock_);
        while (!group.ended.at(index)) {
            // The task itself when no thread has taken it yet, else any queued task, else wait.
            const auto own = std::find_if(queue_.begin(), queue_.end(), [&](const Task& task) {
                return task.group == &group && task.index == index;
            });
            if (own != queue_.end()) {
                const Task task = *own;
                queue_.erase(own);
                execute(task, hold);
            } else if (!queue_.empty()) {
                const Task task = queue_.front();
                queue_.pop_front();
                execute(task, hold);
            } else {
                group.changed.wait(hold);
            }
        }
        if (const std::exception_ptr failure = group.failure[index]) std::rethrow_exception(failure);
    }

  private:
    // A child made by fork has only the thread that forked: the kept threads are not there, and the signal
    // they waited on still counts them. The lock was taken before the fork, so nothing is half changed; the
    // child goes on with a fresh signal and no threads, its waiting threads running the tasks themselves.
    void goOnAloneAfterFork() {
        for (std::thread& thread : threads_) thread.detach();
        threads_.clear();
        queue_.clear();
        new (&queued_) std::condition_variable;
        lock_.unlock();
    }

    struct Task {
        Group* group;
        std::size_t index;
    };

    // Called and returns with the lock held; the task runs without it.
    void execute(const Task& task, std::unique_lock<std::mutex>& hold) {
        std::function<void()>& work = task.group->work[task.index];
        hold.unlock();
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        hold.lock();
        task.group->failure[task.index] = failure;
        task.group->ended[task.index] = true;
        task.group->changed.notify_all();
    }

    void serve() {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            queued_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping
            const Task task = queue_.front();
            queue_.pop_front();
            execute(task, hold);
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

struct SideBySide::State : Group {};

SideBySide::SideBySide() : state_(std::make_unique<State>()) {
    workers();  // made before any State may wait on it, and so gone only after the last State
}

SideBySide::~SideBySide() {
    for (std::size_t i = 0; i < state_->ended.size(); ++i) {
        try {
            workers().wait(*state_, i);
        } catch (...) {
            // A failure nobody waited for: the work it belonged to was given up already.
        }
    }
}

std::size_t SideBySide::add(std::function<void()> task) {
    return workers().add(*state_, std::move(task));
}

void SideBySide::wait(std::size_t task) {
    workers().wait(*state_, task);
}

std::size_t sideBySideWidth() {
    return workers().width();
}

void runSideBySide(std::vector<std::function<void()>>& tasks) {
    if (tasks.empty()) return;
    if (tasks.size() == 1) return tasks.front()();
    SideBySide side;
    for (std::size_t i = 1; i < tasks.size(); ++i) side.add([&task = tasks[i]] { task(); });
    std::exception_ptr first;
    try {
        tasks.front()();
    } catch (...) {
        first = std::current_exception();
    }
    for (std::size_t i = 1; i < tasks.size(); ++i) {
        try {
            side.wait(i - 1);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace tessaro
