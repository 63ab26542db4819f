// Work that must not hold up the frame (unpacking, size checks) runs here, one task at a time in the
// order given, on one worker thread. Each task's completion runs afterwards on the main thread, and the task
// itself, with all it holds, is let go there too.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class TaskPool {
public:
    static TaskPool& getInstance();
    TaskPool();
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // `task` runs on the worker; `done`, when given, is posted to the main queue once `task` has returned.
    void enqueue(std::function<void()> task, std::function<void()> done = {});
    // Tasks queued or running.
    size_t pendingCount() const;

private:
    struct Job {
        std::function<void()> task;
        std::function<void()> done;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    size_t running_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
