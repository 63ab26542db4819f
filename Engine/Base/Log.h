// The engine's log: printf-style lines, and a sink that tests can read. A line is either a trace of what the
// program does (`log`) or a warning that something went wrong (`warn`). Without a sink every line goes to
// standard error, and to the log file once one is set; a player's terminal can be kept to the warnings.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go (null restores standard error and the log file). Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

// Every line from now on goes to this file too, written anew (an empty path closes it); false when it cannot be
// opened.
bool setLogFile(const std::string& path);
// Whether the traces reach standard error too, or only the warnings. They do until told otherwise.
void setTracesOnTerminal(bool shown);

// Logs a failed condition instead of stopping the program: the game treats it as a bad input.
#define ENGINE_ASSERT(cond, msg)                                                                     \
    do {                                                                                             \
        if (!(cond)) ::engine::warn("Assert failed: %s (%s:%d) %s", #cond, __FILE__, __LINE__, msg); \
    } while (0)

}  // namespace engine
