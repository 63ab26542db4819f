#include "Tools/bench/RunApart.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>

namespace bench {

namespace {

// A field of a line the child writes: tabs and line ends would split it.
std::string field(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

void writeAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += size_t(n);
    }
}

std::string lines(const std::vector<Result>& results) {
    std::string out;
    char numbers[96];
    for (const Result& r : results) {
        std::snprintf(numbers, sizeof numbers, "%a\t%a\t%d\t%d\t%d", r.figure, r.budget, int(r.atMost), int(r.skipped),
                      int(r.failed));
        out += std::string("result\t") + numbers + "\t" + field(r.unit) + "\t" + field(r.note) + "\n";
    }
    return out + "end\n";
}

[[noreturn]] void runChild(int fd, const std::function<std::vector<Result>()>& run) {
    int code = 0;
    std::string out;
    try {
        out = lines(run());
    } catch (const std::exception& error) {
        out = "fault\t" + field(error.what()) + "\n";
        code = 1;
    } catch (...) {
        out = "fault\tan unknown exception\n";
        code = 1;
    }
    writeAll(fd, out);
    std::fflush(stdout);
    std::fflush(stderr);
    // The case has cleaned up after itself; the bench's own exit is the parent's.
    _exit(code);
}

Result failedResult(const std::string& why) {
    Result r;
    r.failed = true;
    r.note = why;
    return r;
}

std::vector<Result> parse(const std::string& text, std::string& fault, bool& ended) {
    std::vector<Result> results;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> parts;
        std::string::size_type from = 0;
        for (std::string::size_type tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            parts.push_back(line.substr(from, tab - from));
        parts.push_back(line.substr(from));
        if (parts[0] == "end") ended = true;
        if (parts[0] == "fault" && parts.size() >= 2) fault = parts[1];
        if (parts[0] != "result" || parts.size() != 8) continue;
        Result r;
        r.figure = std::strtod(parts[1].c_str(), nullptr);
        r.budget = std::strtod(parts[2].c_str(), nullptr);
        r.atMost = parts[3] == "1";
        r.skipped = parts[4] == "1";
        r.failed = parts[5] == "1";
        r.unit = parts[6];
        r.note = parts[7];
        results.push_back(r);
    }
    return results;
}

}  // namespace

std::vector<Result> runApart(const std::function<std::vector<Result>()>& run) {
    int fds[2];
    // Close-on-exec, so that the programs a case starts do not hold the pipe open after the case has ended.
    if (pipe2(fds, O_CLOEXEC) != 0) return {failedResult(std::string("no pipe: ") + std::strerror(errno))};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {failedResult(std::string("cannot start the case: ") + std::strerror(errno))};
    }
    if (pid == 0) {
        close(fds[0]);
        runChild(fds[1], run);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, size_t(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::string fault;
    bool ended = false;
    std::vector<Result> results = parse(text, fault, ended);
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) return results;
    if (!fault.empty()) return {failedResult("the case ended with a fault: " + fault)};
    if (WIFSIGNALED(status))
        return {failedResult(std::string("the case was ended by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                             strsignal(WTERMSIG(status)) + ")")};
    return {
        failedResult("the case ended with exit code " + std::to_string(WEXITSTATUS(status)) + " before its figures")};
}

}  // namespace bench
