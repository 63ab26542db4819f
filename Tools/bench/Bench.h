// The budgets of the game, measured. Each case registers itself from its own file with BENCH_CASE (or
// BENCH_CASE_WITHIN, for one that takes longer than CASE_SECONDS) and returns its figure beside its budget;
// mipomipo-bench prints one line per budget and fails when one is missed. Cases time what they compare within one
// run, so the machine's speed cancels.
#pragma once

#include <time.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace bench {

// Takes what a frame draws and throws it away, so the figure is the game's and the engine's work.
class NullRenderer : public engine::Renderer {
public:
    void drawTriangles(engine::Texture2D*, const engine::Vertex*, int, const uint16_t*, int,
                       engine::BlendMode) override {}
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    void flush() override {}
    int getDrawCallCount() const override { return 0; }
};

struct Result {
    double figure = 0;
    double budget = 0;
    std::string unit;      // "calls", "x", "ms", ...
    bool atMost = true;    // the figure must not exceed the budget (else: must reach it)
    std::string note;      // what was measured, in a few words
    bool skipped = false;  // the case could not run here (no display, ...), with the note saying why
    bool failed = false;   // the case ended before its figures (a fault, a crash), with the note saying why
    bool met() const { return !failed && (skipped || (atMost ? figure <= budget : figure >= budget)); }
};

// How long a case may run before it is stopped and misses, unless it says otherwise: several times what the
// slowest of the short cases takes on a loaded machine, so that only a case that waits for something that never
// comes reaches it.
constexpr double CASE_SECONDS = 30 * 60;

struct Case {
    std::string name;
    std::function<std::vector<Result>()> run;  // one case may check several budgets
    double limitSeconds = CASE_SECONDS;
};

std::vector<Case>& registry();

struct Registration {
    Registration(const char* name, std::function<std::vector<Result>()> run, double limitSeconds = CASE_SECONDS) {
        registry().push_back({name, std::move(run), limitSeconds});
    }
};

// Seconds taken by `work`.
inline double secondsOf(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The calling thread's CPU time, in milliseconds: what a frame of the game takes, whatever else the machine is
// busy with.
inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The value at `p` (0 to 1, 0.5 the median) of `values`; 0 when there are none.
double percentile(std::vector<double> values, double p);

// The median of `runs` timings of `work`, for figures that a stray pause must not decide.
double medianSeconds(int runs, const std::function<void()>& work);

// Seconds a frame takes: the median of 9 runs of 120 calls of `frame`, so that the frames that build a row or a
// page count too.
double medianFrameSeconds(const std::function<void()>& frame);

// Whether the builds are to be timed too (--builds): they take minutes and touch the source tree.
bool buildsWanted();

// The built package beside the program.
std::filesystem::path packageDir();

// A new empty folder of this run's own under the temporary folder, its name starting with `prefix`, so that two
// runs never share one; empty when none could be made.
std::filesystem::path freshFolder(const std::string& prefix);

}  // namespace bench

#define BENCH_CONCAT_(a, b) a##b
#define BENCH_CONCAT(a, b) BENCH_CONCAT_(a, b)
// BENCH_CASE("name") { ...; return {result, ...}; }, or BENCH_CASE_WITHIN("name", seconds) for a case that may
// run longer than CASE_SECONDS.
#define BENCH_CASE_WITHIN(name, seconds)                                                                            \
    static std::vector<bench::Result> BENCH_CONCAT(benchCase_, __LINE__)();                                         \
    static bench::Registration BENCH_CONCAT(benchRegistration_, __LINE__)(name, BENCH_CONCAT(benchCase_, __LINE__), \
                                                                          seconds);                                 \
    static std::vector<bench::Result> BENCH_CONCAT(benchCase_, __LINE__)()
#define BENCH_CASE(name) BENCH_CASE_WITHIN(name, bench::CASE_SECONDS)
