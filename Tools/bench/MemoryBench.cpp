// Memory: the game's driver plays 200 stages as a veteran, and reports what it holds after the 20th play and
// after the last. The peak must stay within the budget, and a long session must not keep growing. Both readings
// follow one rule, so that they compare what the game holds rather than where a scene change stands: each is
// taken back on the map after its play, once the result dialog has opened and takes taps and no request is on
// its way, which is after the texture sweep of the change to the map. Play 200 is of the same stage as play 20.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Tools/bench/Bench.h"

namespace {

constexpr int PLAYS = 200;

struct Reading {
    long kb = 0, peakKb = 0;
};

}  // namespace

BENCH_CASE("memory: 200 stages played") {
    bench::Result peak{0, 300, "MB", true, ""}, growth{0, 2, "%", true, ""};
    const std::filesystem::path drive = std::filesystem::canonical("/proc/self/exe").parent_path() / "mipomipo-drive";
    if (!std::filesystem::exists(drive)) {
        peak.skipped = growth.skipped = true;
        peak.note = growth.note = "no mipomipo-drive beside the program";
        return {peak, growth};
    }
    const std::filesystem::path shots = std::filesystem::temp_directory_path() / "mipomipo-bench-memory";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + drive.string() + "' --autoplay " +
                                std::to_string(PLAYS) + " --seed 1 --shots '" + shots.string() + "' 2>/dev/null";
    Reading at20, atEnd;
    bool passed = false;
    if (std::FILE* out = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, out)) {
            long kb = 0, peakKb = 0;
            int play = 0;
            if (std::sscanf(line, "autoplay: resident memory %ld KB after play %d, peak %ld KB", &kb, &play, &peakKb) ==
                3) {
                (play == 20 ? at20 : atEnd) = Reading{kb, peakKb};
            }
            if (std::string(line).find(" plays with seed ") != std::string::npos) passed = true;
        }
        passed = pclose(out) == 0 && passed;
    }
    std::filesystem::remove_all(shots);
    if (!passed || at20.kb == 0 || atEnd.kb == 0) {
        // A session that does not last is a missed budget, not a skipped case.
        peak.figure = growth.figure = 1e9;
        peak.note = growth.note = "the driver's autoplay did not finish its plays";
        return {peak, growth};
    }
    peak.figure = atEnd.peakKb / 1024.0;
    peak.note = "peak resident memory over " + std::to_string(PLAYS) + " plays";
    growth.figure = 100.0 * double(atEnd.kb - at20.kb) / double(at20.kb);
    char note[128];
    std::snprintf(note, sizeof note, "resident %.1f MB after play 20, %.1f MB after play %d", at20.kb / 1024.0,
                  atEnd.kb / 1024.0, PLAYS);
    growth.note = note;
    return {peak, growth};
}
