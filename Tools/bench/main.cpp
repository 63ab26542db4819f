// mipomipo-bench [--filter TEXT] [--list] [--builds]: runs the cases and prints each figure beside its budget.
#include <CLI/CLI.hpp>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>

#include "Tools/EndWithReason.h"
#include "Tools/bench/Bench.h"
#include "Tools/bench/RunApart.h"

namespace bench {

namespace {
// The command line parser writes straight into this, so its value holds from the end of parsing
// on.
bool timeBuilds = false;
}

bool buildsWanted() {
    return timeBuilds;
}

// The list is built at the first call, so code that adds a case before main finds it ready,
// whatever order the source files are initialised in.
std::vector<Case>& registry() {
    static std::vector<Case> cases;
    return cases;
}

// With an even number of runs this takes the upper of the two middle times: of 4 runs, the third
// fastest. No runs, or a negative number, give 0.
double medianSeconds(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    times.reserve(size_t(std::max(runs, 0)));
    for (int i = 0; i < runs; ++i) times.push_back(secondsOf(work));
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

// Picks the nearest value in sorted order, without interpolating; p is a fraction, not a
// percentage. For 10 values and p = 0.95, 0.95 * 9 + 0.5 = 9.05 picks index 9, the largest.
double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t at = size_t(p * double(values.size() - 1) + 0.5);
    // Keeps the index inside the list when p is above 1.
    return values[std::min(at, values.size() - 1)];
}

// Times whole runs of 120 frames and divides the median run by 120, so the clock's own cost is
// spread thin and a run with a hitch does not set the figure.
double medianFrameSeconds(const std::function<void()>& frame) {
    const int perRun = 120;
    return medianSeconds(9,
                         [&] {
                             for (int i = 0; i < perRun; ++i) frame();
                         }) /
           perRun;
}

std::filesystem::path packageDir() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / ".." / "package";
}

// The caller has to remove the folder. An empty path means that it could not be made.
std::filesystem::path freshFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable
    // string of our own.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace bench

namespace {

int run(int argc, char** argv) {
    CLI::App app{"Measures the game's budgets and fails when one is missed."};
    std::string filter;
    bool list = false;
    app.add_option("--filter", filter, "Run only the cases whose name contains this text");
    app.add_flag("--list", list, "List the cases and exit");
    app.add_flag("--builds", bench::timeBuilds,
                 "Also time the builds and ./test.sh (minutes; they rebuild the game and run every test)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // The parser reports a call for help as an exception too, so it is caught ahead of the
        // real errors.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s\n\n%s", e.what(), app.help().c_str());
        // An error that carries code 0 is turned into 2, so that a bad command line does not pass
        // for a good run.
        return e.get_exit_code() == 0 ? 2 : e.get_exit_code();
    }

    // Sorting a copy makes the order of the output independent of the order of registration.
    std::vector<bench::Case> cases = bench::registry();
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    int missed = 0, ran = 0;
    for (const bench::Case& c : cases) {
        if (!filter.empty() && c.name.find(filter) == std::string::npos) continue;
        if (list) {
            std::printf("%s\n", c.name.c_str());
            continue;
        }
        ++ran;
        // One case may return several results; each prints a line under the case's name and counts
        // as a miss by itself.
        for (const bench::Result& r : bench::runApart(c.run, c.limitSeconds)) {
            // Tested ahead of skipped, so a result marked as both counts as a miss. Its figure is
            // left out and the note stands in its place.
            if (r.failed) {
                std::printf("%-48s MISSED  (%s)\n", c.name.c_str(), r.note.c_str());
                ++missed;
                continue;
            }
            if (r.skipped) {
                std::printf("%-48s skipped    budget %s %g %-5s (%s)\n", c.name.c_str(),
                            r.atMost ? "<=" : ">=", r.budget, r.unit.c_str(), r.note.c_str());
                continue;
            }
            std::printf("%-48s %10.3f %-5s budget %s %g %-5s %s  (%s)\n", c.name.c_str(), r.figure, r.unit.c_str(),
                        r.atMost ? "<=" : ">=", r.budget, r.unit.c_str(), r.met() ? "ok" : "MISSED", r.note.c_str());
            if (!r.met()) ++missed;
        }
        // Output to a pipe or file is buffered in blocks; the flush shows each case's lines as
        // soon as it is done.
        std::fflush(stdout);
    }
    // A mistyped filter must not look like success, so running nothing ends with 2, apart from the
    // 1 of a missed budget.
    if (!list && ran == 0) {
        std::fprintf(stderr, "no case matches \"%s\"\n", filter.c_str());
        return 2;
    }
    return missed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // A case that fails outside its own figures, such as a game that cannot start, misses with its reason and the
    // others run; a fault of the bench itself ends the run with its reason.
    return endWithReason("mipomipo-bench", [&] { return run(argc, argv); });
}
