#include "Tools/bench/RunApart.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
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

// The group of the case that runs, for a stop of the bench to end as well: the case's group is not the terminal's
// foreground one, so Ctrl-C reaches the bench alone.
volatile sig_atomic_t runningGroup = 0;
// How long a killed program may take to end.
constexpr int REAP_SECONDS = 5;
constexpr int STOPS[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction stopsBefore[std::size(STOPS)];
bool stopsTaken[std::size(STOPS)];

void endTheCaseAndStop(int stop) {
    if (runningGroup > 0) kill(-pid_t(runningGroup), SIGKILL);
    for (size_t i = 0; i < std::size(STOPS); ++i) {
        if (STOPS[i] == stop) sigaction(stop, &stopsBefore[i], nullptr);
    }
    // Delivered once this returns, as the bench would have taken it.
    raise(stop);
}

// From just before the fork to the case's end: a stop of the bench ends the case's group too (a stop the bench
// ignores, as under nohup, is left ignored), and the programs of the case that outlive its process are the
// bench's to reap, not the system's, so that none is left when the case's result is known. Stops wait while the
// case's group is being made.
class CaseWatch {
public:
    CaseWatch() {
        sigset_t stops;
        sigemptyset(&stops);
        for (int stop : STOPS) sigaddset(&stops, stop);
        pthread_sigmask(SIG_BLOCK, &stops, &maskBefore_);
        prctl(PR_GET_CHILD_SUBREAPER, &reaperBefore_);
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        struct sigaction ending {};
        ending.sa_handler = endTheCaseAndStop;
        sigemptyset(&ending.sa_mask);
        for (size_t i = 0; i < std::size(STOPS); ++i) {
            sigaction(STOPS[i], nullptr, &stopsBefore[i]);
            stopsTaken[i] = stopsBefore[i].sa_handler != SIG_IGN;
            if (stopsTaken[i]) sigaction(STOPS[i], &ending, nullptr);
        }
    }
    CaseWatch(const CaseWatch&) = delete;
    CaseWatch& operator=(const CaseWatch&) = delete;
    ~CaseWatch() {
        runningGroup = 0;
        giveBackStops();
        prctl(PR_SET_CHILD_SUBREAPER, reaperBefore_);
    }

    // In the case's own process: stops as the bench had them.
    void inCase() { giveBackStops(); }
    // From here a stop ends `group`.
    void watch(pid_t group) {
        runningGroup = group;
        pthread_sigmask(SIG_SETMASK, &maskBefore_, nullptr);
    }
    // The group is ending: its number may soon be another's.
    void forget() { runningGroup = 0; }

private:
    void giveBackStops() {
        for (size_t i = 0; i < std::size(STOPS); ++i) {
            if (stopsTaken[i]) sigaction(STOPS[i], &stopsBefore[i], nullptr);
        }
        pthread_sigmask(SIG_SETMASK, &maskBefore_, nullptr);
    }

    sigset_t maskBefore_{};
    int reaperBefore_ = 0;
};

struct Watched {
    std::string text;
    bool timedOut = false;
    std::string fault;  // why the case could not be watched to its end
};

bool processDescriptors = true;

// Whether the case's process has ended, asked without a descriptor of it. It is left to be reaped, so that its
// number, and so its group's, stays the case's until the group is ended.
bool caseEnded(pid_t pid) {
    siginfo_t info{};
    if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) return info.si_pid == pid;
    // Gone without a trace, as when the system reaps children itself: how it ended is for the wait to say.
    return errno != EINTR;
}

// What the case writes, until its process ends or its time is up. Its end is told by a descriptor of the process,
// so that a program it started and left holding the pipe cannot keep the bench waiting; where the system has no
// such descriptor, the process is asked after every short wait on the pipe.
Watched watchCase(int out, pid_t pid, double limitSeconds) {
    using Clock = std::chrono::steady_clock;
    constexpr double ASKED_EVERY_MS = 10;
    Watched watched;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds));
    const int ended = processDescriptors ? int(syscall(SYS_pidfd_open, pid, 0)) : -1;
    pollfd ends[2] = {{out, POLLIN, 0}, {ended, POLLIN, 0}};
    char buffer[4096];
    for (;;) {
        const double leftMs = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
        if (leftMs <= 0) {
            watched.timedOut = true;
            break;
        }
        const double waitMs = ended >= 0 ? leftMs : std::min(leftMs, ASKED_EVERY_MS);
        const int ready = poll(ends, 2, int(std::min(std::ceil(waitMs), double(INT_MAX))));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            watched.fault = std::string("cannot watch the case: ") + std::strerror(errno);
            break;
        }
        if (ends[0].fd >= 0 && ends[0].revents != 0) {
            const ssize_t n = read(out, buffer, sizeof buffer);
            if (n > 0) {
                watched.text.append(buffer, size_t(n));
            } else if (n == 0 || errno != EINTR) {
                ends[0].fd = -1;
            }
        }
        if (ended >= 0 ? ends[1].revents != 0 : caseEnded(pid)) {
            // Its process has ended: what it wrote is all in the pipe.
            if (ends[0].fd >= 0 && fcntl(out, F_SETFL, fcntl(out, F_GETFL) | O_NONBLOCK) == 0) {
                for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);) {
                    if (n > 0) watched.text.append(buffer, size_t(n));
                }
            }
            break;
        }
    }
    if (ended >= 0) close(ended);
    return watched;
}

// Kills the programs the bench took over that are outside the case's group: a program the case started that made
// a group of its own, as a build tool's jobs do, with that group. True when there was none.
bool killStrays() {
    DIR* processes = opendir("/proc");
    if (!processes) return true;
    const pid_t bench = getpid(), benchGroup = getpgrp();
    bool none = true;
    while (const dirent* entry = readdir(processes)) {
        const pid_t pid = pid_t(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
        FILE* file = std::fopen(path, "r");
        if (!file) continue;
        char stat[512];
        const size_t n = std::fread(stat, 1, sizeof stat - 1, file);
        std::fclose(file);
        stat[n] = 0;
        // After the name, which may hold spaces and brackets: the state, the parent, the group.
        const char* rest = std::strrchr(stat, ')');
        int parent = 0, group = 0;
        if (!rest || std::sscanf(rest + 1, " %*c %d %d", &parent, &group) != 2 || parent != bench) continue;
        none = false;
        if (group == pid && group != benchGroup) kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
    }
    closedir(processes);
    return none;
}

// Reaps what is left of the case's killed group, and the programs of the case outside it: the programs that
// outlived the case's process, which the bench took over. False when one has not ended a few seconds after its kill.
bool reapGroup(pid_t group) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(REAP_SECONDS);
    for (;;) {
        const pid_t reaped = waitpid(-group, nullptr, WNOHANG);
        if (reaped > 0 || (reaped < 0 && errno == EINTR)) continue;
        if (reaped == 0) {
            if (Clock::now() >= giveUp) return false;
            usleep(1000);
            continue;
        }
        // The group is gone. The bench runs one case at a time, so any child left is one the case left.
        const bool none = killStrays();
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        if (none) return true;
        if (Clock::now() >= giveUp) return false;
        usleep(1000);
    }
}

}  // namespace

void watchWithoutProcessDescriptors(bool without) {
    processDescriptors = !without;
}

std::vector<Result> runApart(const std::function<std::vector<Result>()>& run, double limitSeconds) {
    int fds[2];
    // Close-on-exec, so that the programs a case starts do not hold the pipe open after the case has ended.
    if (pipe2(fds, O_CLOEXEC) != 0) return {failedResult(std::string("no pipe: ") + std::strerror(errno))};
    std::fflush(stdout);
    std::fflush(stderr);
    CaseWatch caseWatch;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {failedResult(std::string("cannot start the case: ") + std::strerror(errno))};
    }
    if (pid == 0) {
        setpgid(0, 0);
        // Off the terminal's foreground, a write to it under `tostop`, or a read, would stop the case (and what it
        // starts) until its limit; ignored, they go through or fail instead.
        signal(SIGTTOU, SIG_IGN);
        signal(SIGTTIN, SIG_IGN);
        caseWatch.inCase();
        close(fds[0]);
        runChild(fds[1], run);
    }
    // Made on both sides, so that the group is there before either goes on.
    setpgid(pid, pid);
    caseWatch.watch(pid);
    close(fds[1]);
    const Watched watched = watchCase(fds[0], pid, limitSeconds);
    close(fds[0]);
    // The case's process is kept until its group is ended, so that the group's number is still the case's.
    siginfo_t info{};
    if (!watched.timedOut && watched.fault.empty()) {
        while (waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
    }
    // What the case started ends with it, however it ended.
    kill(-pid, SIGKILL);
    caseWatch.forget();
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    const int waitError = waited < 0 ? errno : 0;
    const bool groupEnded = reapGroup(pid);
    if (watched.timedOut) {
        char why[64];
        std::snprintf(why, sizeof why, "timed out after %g s", limitSeconds);
        return {failedResult(why)};
    }
    if (!watched.fault.empty()) return {failedResult(watched.fault)};
    if (!groupEnded) return {failedResult("a program the case started did not end when it was killed")};
    if (waitError != 0)
        return {failedResult(std::string("cannot learn how the case ended: ") + std::strerror(waitError))};
    std::string fault;
    bool ended = false;
    std::vector<Result> results = parse(watched.text, fault, ended);
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) return results;
    if (!fault.empty()) return {failedResult("the case ended with a fault: " + fault)};
    if (WIFSIGNALED(status))
        return {failedResult(std::string("the case was ended by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                             strsignal(WTERMSIG(status)) + ")")};
    return {
        failedResult("the case ended with exit code " + std::to_string(WEXITSTATUS(status)) + " before its figures")};
}

}  // namespace bench
