// Memory, drawn: the game's driver walks the new player's road (the journey script) with every frame drawn, and
// its peak resident memory must stay within the budget; then it plays 200 stages as a veteran, drawn, and a long
// session must not keep growing. The driver reads what it holds back on the map after every play, once the result
// dialog has opened and takes taps and no request is on its way, which is after the texture sweep of the change
// to the map. What the map holds then depends on where the stage played stands on it, and the plays cycle over the
// stages the masters hold, so readings are compared stage with stage: the growth is the median of the slopes
// between each two readings of the same stage, over the plays counted, against the stages' level at the first. A
// stage's first play warms it up and is not counted. So the map's swing from stage to stage fits no slope, nor
// does a big block the allocator holds at one reading and not at the next, and a leak of a few KB a play shows
// over the 170 plays counted.
// The driver reads the package beside the bench, as the screens do, so that a copy of the program and its package
// measures the same pictures while a build rewrites the build folder's, and it decodes pictures on the worker and
// uploads them a slice a frame, as the game does: what a player's game holds, not the driver's mode that decodes
// each picture on the main thread as it is first drawn so that every run draws the same pixels.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Tools/bench/Bench.h"
#include "Tools/drive/SessionMemory.h"

namespace {

constexpr int PLAYS = 200;

std::filesystem::path besideBench(const char* name) {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / name;
}

// Why a run of the driver ended before its end: the last line in `errors` that starts with `prefix` (the driver's
// own report of a failure, among the game's log lines), or else the last line of all.
std::string reasonIn(const std::filesystem::path& errors, const std::string& prefix) {
    std::string last, reason;
    std::ifstream in(errors);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        last = line;
        if (line.compare(0, prefix.size(), prefix) == 0) reason = line;
    }
    if (reason.empty()) reason = last;
    return reason.size() > 160 ? reason.substr(0, 160) + "..." : reason;
}

// The peak resident memory in KB of the driver run with `args` (the script first), or none when it failed, with
// the driver's reason in `why`.
std::optional<long> peakOfRun(const std::vector<std::string>& args, const std::filesystem::path& errors,
                              std::string& why) {
    std::vector<std::string> all = {besideBench("mipomipo-drive").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(all.size() + 1);
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        why = "cannot start the driver";
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    const bool waited = wait4(pid, &status, 0, &usage) == pid;
    if (waited && WIFEXITED(status) && WEXITSTATUS(status) == 0) return usage.ru_maxrss;
    why = reasonIn(errors, args.front() + ":");
    if (waited && WIFSIGNALED(status)) why = "ended by signal " + std::to_string(WTERMSIG(status)) + "; " + why;
    return std::nullopt;
}

}  // namespace

// The road takes 6-10 minutes on a quiet machine and over an hour on a loaded one.
BENCH_CASE_WITHIN("memory: the journey, drawn", 3 * 60 * 60) {
    bench::Result peak{0, 250, "MB", true, ""};
    if (!std::filesystem::exists(besideBench("mipomipo-drive"))) {
        peak.skipped = true;
        peak.note = "no mipomipo-drive beside the program";
        return {peak};
    }
    const std::string script = std::string(MIPO_SCENARIO_DIR) + "/journey/new_player_road.txt";
    const std::filesystem::path shots = bench::freshFolder("mipomipo-bench-journey");
    if (shots.empty()) {
        peak.skipped = true;
        peak.note = "no temporary folder";
        return {peak};
    }
    // The look of its pictures is the scenario tests' to judge; here a finding only lists, and the road goes on.
    std::string why;
    std::optional<long> kb = peakOfRun({script, "--drawn", "--decode-in-background", "--seed", "1", "--list-look",
                                        "--shots", shots.string(), "--package", bench::packageDir().string()},
                                       shots / "drive.err", why);
    std::error_code ignored;
    std::filesystem::remove_all(shots, ignored);
    if (!kb) {
        // A road that does not reach its end is a missed budget, not a skipped case.
        peak.figure = 1e9;
        peak.note = "the journey script did not pass: " + why;
        return {peak};
    }
    peak.figure = double(*kb) / 1024;
    peak.note = "peak resident memory of the new player's road, every frame drawn";
    return {peak};
}

// A drawn play takes 7-10 s on a quiet machine and up to a minute on a loaded one.
BENCH_CASE_WITHIN("memory: 200 stages played, drawn", 8 * 60 * 60) {
    bench::Result growth{0, 2, "%", true, ""};
    const std::filesystem::path drive = besideBench("mipomipo-drive");
    if (!std::filesystem::exists(drive)) {
        growth.skipped = true;
        growth.note = "no mipomipo-drive beside the program";
        return {growth};
    }
    const std::filesystem::path shots = bench::freshFolder("mipomipo-bench-memory");
    if (shots.empty()) {
        growth.skipped = true;
        growth.note = "no temporary folder";
        return {growth};
    }
    const std::filesystem::path errors = shots / "drive.err";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + drive.string() + "' --autoplay " +
                                std::to_string(PLAYS) + " --drawn --decode-in-background --seed 1 --shots '" +
                                shots.string() + "' --package '" + bench::packageDir().string() + "' 2>'" +
                                errors.string() + "'";
    std::vector<drive::MemoryReading> readings;
    long peakKb = 0;
    bool passed = false;
    if (std::FILE* out = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, out)) {
            if (std::optional<drive::MemoryReading> reading = drive::parseMemoryReading(line)) {
                readings.push_back(*reading);
                peakKb = std::max(peakKb, reading->peakKb);
            }
            if (std::string(line).find(" plays with seed ") != std::string::npos) passed = true;
        }
        passed = pclose(out) == 0 && passed;
    }
    const std::string why = passed ? "" : reasonIn(errors, "autoplay: ");
    std::error_code ignored;
    std::filesystem::remove_all(shots, ignored);
    const std::optional<drive::SessionGrowth> fit = passed ? drive::fitSessionGrowth(readings) : std::nullopt;
    if (!fit) {
        // A session that does not last is a missed budget, not a skipped case.
        growth.figure = 1e9;
        growth.note = passed
                          ? "no stage was read twice after its first play"
                          : "the driver's autoplay stopped after " + std::to_string(readings.size()) + " plays: " + why;
        return {growth};
    }
    growth.figure = fit->percent();
    char note[240];
    std::snprintf(note, sizeof note,
                  "the median slope between readings of the same stage, %d stages, %d readings after plays %d-%d: "
                  "%.1f MB at play %d, %+.1f KB a play; peak %.1f MB",
                  fit->stages, fit->readings, fit->firstPlay, fit->lastPlay, fit->kbAtFirst / 1024, fit->firstPlay,
                  fit->kbPerPlay, double(peakKb) / 1024);
    growth.note = note;
    return {growth};
}
