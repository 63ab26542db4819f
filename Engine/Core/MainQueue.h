// The main-thread queue: work posted from any thread runs on the main thread at the next frame,
// first in, first out. Posting always defers, even from the main thread.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainQueue {
public:
    static void post(std::function<void()> task);
    // Runs what was posted before this call; work posted while running waits for the next call.
    static void runPending();
    static size_t pendingCount();
};

}  // namespace engine
