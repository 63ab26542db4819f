#include "Engine/Core/MainQueue.h"

#include <deque>
#include <mutex>

namespace engine {

namespace {
std::mutex mutex;
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> tasks;
    return tasks;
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
