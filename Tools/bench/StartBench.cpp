// Process start to first frame: the game beside this program is started in a window (off screen without a
// display) with the local server inside, and timed from the spawn to its "first frame" line. The first start of
// a data folder makes the server's certificate and database and is not counted; the figure is the median of the
// starts after it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Tools/bench/Bench.h"

namespace {

constexpr int TIMED_STARTS = 5;
constexpr double GIVE_UP_SECONDS = 20;

// The environment of this program, with the off-screen drivers unless the caller chose others.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    bool video = false, audio = false;
    for (char** e = environ; *e; ++e) {
        video = video || std::strncmp(*e, "SDL_VIDEODRIVER=", 16) == 0;
        audio = audio || std::strncmp(*e, "SDL_AUDIODRIVER=", 16) == 0;
        env.emplace_back(*e);
    }
    if (!video) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    if (!audio) env.emplace_back("SDL_AUDIODRIVER=dummy");
    return env;
}

// Seconds from the spawn to the game's "first frame" line, or none when it did not come. The game is stopped
// as soon as the line is read: what it does after does not count.
std::optional<double> timeOneStart(const std::filesystem::path& game, const std::filesystem::path& dataDir) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {
        game.string(),    "--window",           "true",      "--data-dir",
        dataDir.string(), "--tell-first-frame", "--seconds", std::to_string(GIVE_UP_SECONDS)};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = childEnvironment();
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::optional<double> seconds;
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while (!seconds && (got = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(got));
        if (text.find("first frame\n") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

}  // namespace

BENCH_CASE("start: process start to first frame") {
    bench::Result result;
    result.budget = 0.5;
    result.unit = "s";
    const std::filesystem::path game = std::filesystem::canonical("/proc/self/exe").parent_path() / "mipomipo";
    if (!std::filesystem::exists(game)) {
        result.skipped = true;
        result.note = "no game program beside the bench";
        return {result};
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "mipomipo-bench-start-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        result.skipped = true;
        result.note = "no temporary folder";
        return {result};
    }
    const std::filesystem::path dataDir(pattern);
    std::optional<double> first = timeOneStart(game, dataDir);
    std::vector<double> times;
    for (int i = 0; first && i < TIMED_STARTS; ++i) {
        std::optional<double> t = timeOneStart(game, dataDir);
        if (!t) break;
        times.push_back(*t);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    if (times.size() != TIMED_STARTS) {
        // A start that never draws is a missed budget, not a skipped case.
        result.figure = GIVE_UP_SECONDS;
        result.note = "the game drew no first frame";
        return {result};
    }
    std::sort(times.begin(), times.end());
    result.figure = times[times.size() / 2];
    char note[128];
    std::snprintf(note, sizeof note, "median of %d starts; the folder's first start %.3f s", TIMED_STARTS, *first);
    result.note = note;
    return {result};
}
