#include "Engine/Base/Log.h"

#include <fcntl.h>
#include <unistd.h>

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

// Never destroyed, as the main-thread queue: a worker may still log while the program's statics go.
Outputs& outputs() {
    static auto* state = new Outputs;
    return *state;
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

namespace {

// Opens the log file above the standard streams: started with standard error closed, the program would
// otherwise get the file as its standard error and write every warning into it twice.
std::FILE* openAboveStandardStreams(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0 && fd <= STDERR_FILENO) {
        int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(fd);
        fd = moved;
    }
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) ::close(fd);
    return file;
}

}  // namespace

bool setLogFile(const std::string& path) {
    std::FILE* file = path.empty() ? nullptr : openAboveStandardStreams(path);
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
