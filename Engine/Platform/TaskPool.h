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

    // A pool of its own that lets go of memory the main thread is done with, so that a free never waits behind
    // a decode and a frame never pays for one: freeing a big block can hand the top of the heap it lies in back
    // to the system page by page, a few milliseconds for a map page's picture.
    static TaskPool& getReleaser();
    // `task` runs on the worker; `done`, when given, is posted to the main queue once `task` has returned.
    void enqueue(std::function<void()> task, std::function<void()> done = {});
    // `task` runs on the worker and is let go there with all it holds, and nothing is posted to the main queue:
    // for tasks that hold nothing counted.
    void enqueueDetached(std::function<void()> task);
    // Tasks queued or running.
    size_t pendingCount() const;

private:
    struct Job {
        std::function<void()> task;
        std::function<void()> done;
        bool detached = false;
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
