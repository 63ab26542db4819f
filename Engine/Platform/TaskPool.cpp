#include "Engine/Platform/TaskPool.h"

#include <exception>

#include "Engine/Base/Log.h"
#include "Engine/Core/MainQueue.h"

namespace engine {

TaskPool& TaskPool::getInstance() {
    static TaskPool pool;
    return pool;
}

TaskPool& TaskPool::getReleaser() {
    static auto* pool = new TaskPool();  // outlives whatever lets memory go at exit
    return *pool;
}

TaskPool::TaskPool() : worker_([this] { run(); }) {}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void TaskPool::enqueue(std::function<void()> task, std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(task), std::move(done)});
    }
    wake_.notify_one();
}

void TaskPool::enqueueDetached(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(task), {}, true});
    }
    wake_.notify_one();
}

size_t TaskPool::pendingCount() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + running_;
}

void TaskPool::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        try {
            if (job.task) job.task();
        } catch (const std::exception& error) {
            warn("TaskPool: a task threw: %s", error.what());
        }
        const bool detached = job.detached;
        if (detached) job = Job{};  // let go here, before the count says it is done
        std::lock_guard lock(mutex_);
        // The task goes to the main thread with its completion, and what it holds (a counted scene that it works
        // for) is let go there: counts are kept by the main thread alone. Once the pool is stopping, its owner is
        // waiting for this worker, and the task is let go here.
        if (!stopping_ && !detached) {
            MainQueue::post([finished = std::move(job)] {
                if (finished.done) finished.done();
            });
        }
        --running_;
    }
}

}  // namespace engine
