// The engine's log: printf-style lines to standard error, and to a sink that tests can read.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go (null restores standard error). Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

// Logs a failed condition instead of stopping the program: the game treats it as a bad input.
#define ENGINE_ASSERT(cond, msg)                                                                    \
    do {                                                                                            \
        if (!(cond)) ::engine::log("Assert failed: %s (%s:%d) %s", #cond, __FILE__, __LINE__, msg); \
    } while (0)

}  // namespace engine
