#include "Engine/Base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Outputs {
    std::mutex mutex;
    LogSink sink;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
    bool tracesOnTerminal = true;
};

Outputs& outputs() {
    static Outputs state;
    return state;
}

void write(bool warning, const char* format, va_list args) {
    char buffer[2048];
    vsnprintf(buffer, sizeof buffer, format, args);
    Outputs& out = outputs();
    std::lock_guard lock(out.mutex);
    if (out.sink) {
        out.sink(buffer);
        return;
    }
    if (out.file) {
        std::fprintf(out.file.get(), "%s%s\n", warning ? "warning: " : "", buffer);
        std::fflush(out.file.get());
    }
    if (warning || out.tracesOnTerminal) std::fprintf(stderr, "%s\n", buffer);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(false, format, args);
    va_end(args);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(true, format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    Outputs& out = outputs();
    std::lock_guard lock(out.mutex);
    return std::exchange(out.sink, std::move(sink));
}

bool setLogFile(const std::string& path) {
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    Outputs& out = outputs();
    std::lock_guard lock(out.mutex);
    out.file.reset(file);
    return path.empty() || file != nullptr;
}

void setTracesOnTerminal(bool shown) {
    Outputs& out = outputs();
    std::lock_guard lock(out.mutex);
    out.tracesOnTerminal = shown;
}

}  // namespace engine
