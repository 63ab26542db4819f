// Builds: the game built from nothing in a folder of its own (without the compiler cache, so that the figure is
// the compiler's work), the build again after one game source changed, and ./test.sh once everything is built.
// They take minutes and touch the source tree, so they run only when asked for with --builds.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Tools/bench/Bench.h"

namespace fs = std::filesystem;

namespace {

// A source of the game that most of the programs link, so that changing it relinks them all.
constexpr const char* CHANGED_SOURCE = "Classes/Scene/MapScene.cpp";

// The source folder of the build this program belongs to, from the build's cache; empty when it has none.
fs::path sourceFolder(const fs::path& build) {
    std::ifstream cache(build / "CMakeCache.txt");
    const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    for (std::string line; std::getline(cache, line);) {
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    }
    return {};
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// As many jobs as ./test.sh takes.
std::string jobs() {
    const char* chosen = std::getenv("MIPO_JOBS");
    return chosen && *chosen ? chosen : std::to_string(std::max(1u, std::thread::hardware_concurrency()));
}

// Seconds that `command` took through the shell, or a negative figure when it failed. The command runs in a
// group of its own, so that the whole of a chain is silenced, not only its last command.
double timeCommand(const std::string& command) {
    int status = 0;
    const double seconds =
        bench::secondsOf([&] { status = std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()); });
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

bench::Result timed(double seconds, double budget, const std::string& what, const std::string& failed) {
    if (seconds < 0) return bench::Result{1e9, budget, "s", true, failed + " failed"};
    return bench::Result{seconds, budget, "s", true, what};
}

}  // namespace

// A clean build and every test take most of an hour on a loaded machine.
BENCH_CASE_WITHIN("build: clean, one source, ./test.sh", 3 * 60 * 60) {
    bench::Result clean{0, 360, "s", true, ""}, one{0, 10, "s", true, ""}, tests{0, 300, "s", true, ""};
    auto skip = [&](const std::string& why) -> std::vector<bench::Result> {
        clean.skipped = one.skipped = tests.skipped = true;
        clean.note = one.note = tests.note = why;
        return {clean, one, tests};
    };
    if (!bench::buildsWanted()) return skip("timed only with --builds: they rebuild the game and run every test");
    const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
    const fs::path source = sourceFolder(build);
    if (source.empty() || !fs::exists(source / CHANGED_SOURCE) || !fs::exists(source / "test.sh"))
        return skip("no source tree beside this build");
    const std::string n = jobs();

    // Everything is built first, so that the next build has only the changed source to do.
    if (timeCommand("cmake --build " + quoted(build) + " -j " + n) < 0) return skip("the build does not pass");
    fs::last_write_time(source / CHANGED_SOURCE, fs::file_time_type::clock::now());
    one = timed(timeCommand("cmake --build " + quoted(build) + " -j " + n), 10,
                std::string("build after changing ") + CHANGED_SOURCE + ", " + n + " jobs", "the build");
    tests = timed(timeCommand("cd " + quoted(source) + " && MIPO_JOBS=" + n + " ./test.sh"), 300,
                  "./test.sh with everything built, " + n + " jobs", "./test.sh");

    const fs::path fresh = fs::temp_directory_path() / "mipomipo-bench-clean-build";
    std::error_code ignored;
    fs::remove_all(fresh, ignored);
    clean =
        timed(timeCommand("cd " + quoted(source) + " && CCACHE_DISABLE=1 cmake -S . -B " + quoted(fresh) +
                          " -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo && CCACHE_DISABLE=1 cmake --build " +
                          quoted(fresh) + " -j " + n),
              360, "configure and build from nothing without the compiler cache, " + n + " jobs", "the clean build");
    fs::remove_all(fresh, ignored);
    return {clean, one, tests};
}
