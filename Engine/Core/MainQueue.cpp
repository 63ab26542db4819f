#include "Engine/Core/MainQueue.h"

#include <deque>
#include <mutex>

namespace engine {

namespace {
std::mutex mutex;
// Never destroyed: a worker still finishing while the program exits (a request answered during the HTTP
// client's shutdown) may post after the other statics are gone, and must not write into a freed queue.
std::deque<std::function<void()>>& queue() {
    static auto* tasks = new std::deque<std::function<void()>>;
    return *tasks;
}
}  // namespace

void MainQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex);
    queue().push_back(std::move(task));
}

void MainQueue::runPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queue());
    }
    for (auto& task : batch) task();
}

size_t MainQueue::pendingCount() {
    std::lock_guard lock(mutex);
    return queue().size();
}

}  // namespace engine
