// Process start to first frame: the game beside this program is started in a window (off screen without a
// display) with the local server inside, and timed from the spawn to its "first frame" line. The first start of
// a data folder, which makes the server's certificate and database, is a figure of its own beside the median of
// the starts after it. Each start also tells how long after its last answer came off the network a frame on the
// screen showed the title taking taps.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

struct Start {
    double firstFrame = 0;  // seconds from the spawn
    double titleTaps = 0;   // seconds from the title's last answer arriving to a frame showing it take taps
};

// The times of one start, or none when a line did not come. The game is stopped as soon as both lines are read:
// what it does after does not count.
std::optional<Start> timeOneStart(const std::filesystem::path& game, const std::filesystem::path& dataDir) {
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
    std::optional<double> firstFrame, titleTaps;
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while (!(firstFrame && titleTaps) && (got = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(got));
        if (!firstFrame && text.find("first frame\n") != std::string::npos)
            firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const size_t taps = text.find("title takes taps ");
        if (!titleTaps && taps != std::string::npos && text.find('\n', taps) != std::string::npos)
            titleTaps = std::strtod(text.c_str() + taps + 17, nullptr) / 1000;
    }
    close(out[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!firstFrame || !titleTaps) return std::nullopt;
    return Start{*firstFrame, *titleTaps};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
    std::optional<Start> first = timeOneStart(game, dataDir);
    std::vector<double> frames, taps;
    for (int i = 0; first && i < TIMED_STARTS; ++i) {
        std::optional<Start> t = timeOneStart(game, dataDir);
        if (!t) break;
        frames.push_back(t->firstFrame);
        taps.push_back(t->titleTaps);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    bench::Result firstStart = result, later = result, title{0, 0.2, "s", true, ""};
    if (frames.size() != TIMED_STARTS) {
        // A start that never draws or never takes taps is a missed budget, not a skipped case.
        for (bench::Result* r : {&firstStart, &later, &title}) {
            r->figure = GIVE_UP_SECONDS;
            r->note = "the game drew no first frame, or its title took no taps";
        }
        return {firstStart, later, title};
    }
    firstStart.figure = first->firstFrame;
    firstStart.note =
        "process start to first frame, on a data folder's first start (it makes the server's certificate and "
        "database)";
    later.figure = median(frames);
    later.note = "process start to first frame, the median of " + std::to_string(TIMED_STARTS) + " later starts";
    taps.push_back(first->titleTaps);
    title.figure = *std::max_element(taps.begin(), taps.end());
    char note[128];
    std::snprintf(note, sizeof note,
                  "the title's last answer arriving to a frame of it taking taps, the slowest of %zu starts (median "
                  "%.3f s)",
                  taps.size(), median(taps));
    title.note = note;
    return {firstStart, later, title};
}
