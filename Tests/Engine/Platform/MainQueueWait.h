// Runs frames of the main queue (and the autorelease pool, as a frame does) until a condition holds,
// for at most a few seconds of real time.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "Engine/Base/Ref.h"
#include "Engine/Core/MainQueue.h"

namespace testing_support {

inline bool runMainQueueUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        engine::MainQueue::runPending();
        engine::AutoreleasePool::shared().drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testing_support
