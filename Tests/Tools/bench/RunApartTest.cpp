#include "Tools/bench/RunApart.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Long enough for any case here that is not meant to overrun it.
constexpr double LIMIT = 10;

int runsSeen = 0;

// A case that leaves state behind, as a case filling the game's masters or managers does.
std::vector<bench::Result> countingCase() {
    ++runsSeen;
    return {bench::Result{double(runsSeen), 1, "runs", true, "a run\tof its own\n"}};
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A program that a case starts and leaves running: `sleep` through posix_spawn, in the case's group or in one of its
// own as a build tool's jobs are, or a fork of the case itself, which holds the case's pipe open as long as it lives.
enum class Program { Spawned, OwnGroup, Fork };

pid_t startProgram(Program program) {
    if (program == Program::Fork) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (;;) pause();
        }
        return pid;
    }
    char name[] = "sleep", seconds[] = "1000";
    char* argv[] = {name, seconds, nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (program == Program::OwnGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, name, nullptr, &attributes, argv, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    return started ? pid : -1;
}

// A program has ended when it is gone or only waits to be reaped.
bool ended(pid_t pid) {
    if (kill(pid, 0) != 0) return errno == ESRCH;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 3 && stat >> field; ++i) {
    }
    return field == "Z";
}

// What a case tells the test of itself: the program it started, its own process and its group.
struct Told {
    pid_t program = -1, process = -1, group = -1;
};

class Report {
public:
    Report() {
        if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
    }
    ~Report() {
        close(fds_[0]);
        close(fds_[1]);
    }
    void send(pid_t program) const {
        const Told told{program, getpid(), getpgrp()};
        if (write(fds_[1], &told, sizeof told) != ssize_t(sizeof told)) _exit(99);
    }
    // What the case told, or -1s when it told nothing within a few seconds.
    Told receive() const {
        Told told;
        pollfd wait{fds_[0], POLLIN, 0};
        if (poll(&wait, 1, 5000) == 1 && read(fds_[0], &told, sizeof told) != ssize_t(sizeof told)) told = Told{};
        return told;
    }

private:
    int fds_[2];
};

// Ends what a failed check left running: only the test's own processes.
void endLeftovers(const Told& told) {
    for (pid_t pid : {told.program, told.process}) {
        if (pid > 0 && !ended(pid)) kill(pid, SIGKILL);
    }
}

}  // namespace

TEST(RunApartTest, EachCaseStartsFromTheStateTheBenchStartedWithAndLeavesItSo) {
    for (int run = 0; run < 2; ++run) {
        const std::vector<bench::Result> results = bench::runApart(countingCase, LIMIT);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].figure, 1) << "run " << run << " saw what an earlier case left";
        EXPECT_FALSE(results[0].failed);
        EXPECT_EQ(results[0].note, "a run of its own ");
    }
    EXPECT_EQ(runsSeen, 0);
}

TEST(RunApartTest, FiguresComeBackAsTheCaseGaveThem) {
    const std::vector<bench::Result> results = bench::runApart(
        [] {
            bench::Result skipped{0, 5, "s", true, "no display here"};
            skipped.skipped = true;
            return std::vector<bench::Result>{bench::Result{0.1 + 0.2, 100, "x", false, "stepping"}, skipped};
        },
        LIMIT);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].figure, 0.1 + 0.2);
    EXPECT_EQ(results[0].budget, 100);
    EXPECT_EQ(results[0].unit, "x");
    EXPECT_FALSE(results[0].atMost);
    EXPECT_FALSE(results[0].met());
    EXPECT_TRUE(results[1].skipped);
    EXPECT_TRUE(results[1].met());
    EXPECT_EQ(results[1].note, "no display here");
}

TEST(RunApartTest, ACaseThatEndsWithoutItsFiguresMissesWithWhy) {
    const struct {
        const char* ending;
        std::function<std::vector<bench::Result>()> run;
        const char* why;
    } cases[] = {
        {"throws", []() -> std::vector<bench::Result> { throw std::runtime_error("the game cannot start"); },
         "the case ended with a fault: the game cannot start"},
        {"aborts",
         []() -> std::vector<bench::Result> {
             // No core file of it.
             const rlimit none{0, 0};
             setrlimit(RLIMIT_CORE, &none);
             std::abort();
         },
         "signal 6"},
        {"exits", []() -> std::vector<bench::Result> { _exit(3); }, "exit code 3 before its figures"},
    };
    for (const auto& c : cases) {
        const std::vector<bench::Result> results = bench::runApart(c.run, LIMIT);
        ASSERT_EQ(results.size(), 1u) << c.ending;
        EXPECT_TRUE(results[0].failed) << c.ending;
        EXPECT_FALSE(results[0].met()) << c.ending;
        EXPECT_NE(results[0].note.find(c.why), std::string::npos) << c.ending << ": " << results[0].note;
    }
}

// Where the system has no descriptors of processes, the case's end is learned from its process all the same, not
// from its pipe's end, which a program it forked holds open.
class EitherWayOfWatching : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { bench::watchWithoutProcessDescriptors(!GetParam()); }
    void TearDown() override { bench::watchWithoutProcessDescriptors(false); }
};

INSTANTIATE_TEST_SUITE_P(RunApartTest, EitherWayOfWatching, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ByProcessDescriptor" : "ByAskingTheProcess";
                         });

TEST_P(EitherWayOfWatching, WhatACaseStartedEndsWithItHoweverItEndsAndTheNextCaseStillRuns) {
    const struct {
        const char* ending;
        Program program;
        double limit;
        void (*end)();
        const char* why;  // empty when the case's figures come back
    } cases[] = {
        {"returns its figures, its fork holding the pipe", Program::Fork, LIMIT, [] {}, ""},
        {"returns its figures, its program in a group of its own", Program::OwnGroup, LIMIT, [] {}, ""},
        {"dies", Program::Spawned, LIMIT, [] { kill(getpid(), SIGKILL); }, "signal 9"},
        {"overruns its limit", Program::Spawned, 0.3, [] { sleep(5); }, "timed out after 0.3 s"},
        {"overruns its limit, its program in a group of its own", Program::OwnGroup, 0.3, [] { sleep(5); },
         "timed out after 0.3 s"},
    };
    for (const auto& c : cases) {
        const Report report;
        const auto start = std::chrono::steady_clock::now();
        const std::vector<bench::Result> results = bench::runApart(
            [&] {
                report.send(startProgram(c.program));
                c.end();
                return std::vector<bench::Result>{bench::Result{1, 1, "x", true, "done"}};
            },
            c.limit);
        const double seconds = secondsSince(start);
        const Told told = report.receive();
        ASSERT_GT(told.program, 0) << c.ending;
        ASSERT_EQ(results.size(), 1u) << c.ending;
        EXPECT_EQ(results[0].failed, *c.why != 0) << c.ending << ": " << results[0].note;
        EXPECT_NE(results[0].note.find(*c.why ? c.why : "done"), std::string::npos)
            << c.ending << ": " << results[0].note;
        EXPECT_LT(seconds, std::min(c.limit, 0.3) + 2) << c.ending;
        EXPECT_GE(seconds, *c.why && c.limit < LIMIT ? c.limit : 0) << c.ending;
        EXPECT_EQ(told.group, told.process) << c.ending << ": the case did not run in a group of its own";
        errno = 0;
        EXPECT_EQ(kill(-told.group, 0), -1) << c.ending << ": a process of the case's group is left";
        EXPECT_EQ(errno, ESRCH) << c.ending;
        EXPECT_TRUE(ended(told.program)) << c.ending << ": the program the case started runs on";
        endLeftovers(told);
    }
    const std::vector<bench::Result> next = bench::runApart(countingCase, LIMIT);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_FALSE(next[0].failed) << next[0].note;
}

// Outside the terminal's foreground, writing to it under `tostop` or reading it sends the case, or a program it
// started, a terminal stop; the case and its programs go on.
TEST(RunApartTest, ATerminalStopDoesNotHoldACaseTillItsLimit) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<bench::Result> results = bench::runApart(
        [] {
            raise(SIGTTOU);
            raise(SIGTTIN);
            char shell[] = "sh", command[] = "-c", script[] = "kill -s TTOU $$ && kill -s TTIN $$";
            char* argv[] = {shell, command, script, nullptr};
            pid_t pid = 0;
            int status = -1;
            if (posix_spawnp(&pid, shell, nullptr, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
            return std::vector<bench::Result>{bench::Result{double(status), 0, "status", true, "went on"}};
        },
        3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].failed) << results[0].note;
    EXPECT_EQ(results[0].figure, 0) << "the program's exit status";
    EXPECT_LT(secondsSince(start), 2);
}

TEST(RunApartTest, ABenchStoppedWhileACaseRunsEndsWhatTheCaseStarted) {
    const Report report;
    const pid_t bench = fork();
    ASSERT_GE(bench, 0);
    if (bench == 0) {
        bench::runApart(
            [&]() -> std::vector<bench::Result> {
                report.send(startProgram(Program::Spawned));
                for (;;) pause();
            },
            LIMIT);
        _exit(0);
    }
    const Told told = report.receive();
    kill(bench, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(bench, &status, 0), bench);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "the bench ended with status " << status;
    ASSERT_GT(told.program, 0);
    EXPECT_EQ(told.group, told.process) << "the case did not run in a group of its own";
    const auto start = std::chrono::steady_clock::now();
    while (!(ended(told.program) && ended(told.process)) && secondsSince(start) < 2) usleep(10000);
    EXPECT_TRUE(ended(told.process)) << "the case runs on without the bench";
    EXPECT_TRUE(ended(told.program)) << "the program the case started runs on without the bench";
    endLeftovers(told);
}

TEST_P(EitherWayOfWatching, ACaseWhoseEndCannotBeLearnedMisses) {
    // With children reaped by the system, how the case ended is lost: it must not read as a clean end.
    struct sigaction reapedBySystem {
    }, before{};
    reapedBySystem.sa_handler = SIG_IGN;
    sigaction(SIGCHLD, &reapedBySystem, &before);
    const std::vector<bench::Result> results = bench::runApart(countingCase, LIMIT);
    sigaction(SIGCHLD, &before, nullptr);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].failed);
    EXPECT_NE(results[0].note.find("cannot learn how the case ended"), std::string::npos) << results[0].note;
}
