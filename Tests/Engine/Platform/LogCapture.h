// Collects the engine's log lines while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Engine/Base/Log.h"

namespace testing_support {

// The destructor puts back the sink that was there before, so nested captures must end in reverse
// order.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    // Returns a copy made under the lock, so callers can walk it while other threads log.
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Counts lines, not matches: a line holding the text twice adds one.
    size_t countContaining(const std::string& text) const {
        size_t count = 0;
        for (const auto& line : lines()) count += line.find(text) != std::string::npos;
        return count;
    }

private:
    engine::LogSink previous_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace testing_support
