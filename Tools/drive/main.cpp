// mipomipo-drive SCRIPT [--seed N] [--shots DIR] [--window | --drawn] [--twice] [--list-look]: runs a script;
// mipomipo-drive SCRIPT --server URL --ca-file FILE --data-dir DIR: the same against a server that several runs share.
// mipomipo-drive --monkey TAPS [--seed N]: taps the real game at random as a new player.
// mipomipo-drive --monkey TAPS --veteran: the same from a veteran's start, with every area unlocked.
// mipomipo-drive --autoplay STAGES [--seed N] [--fail-one-in N]: plays stages 1 to STAGES of the real game by
// tapping groups, then checks the client's holdings against the server's.
// mipomipo-drive --kills N [--seed N]: kills the game N times at random moments, each followed by a checked start.
// Exit 0 when it passes, 1 at a failed line or tap, 2 for a wrong command line.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

#include "Tools/EndWithReason.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Kills.h"
#include "Tools/drive/Monkey.h"
#include "Tools/drive/Registry.h"
#include "Tools/drive/Repeat.h"
#include "Tools/drive/StageRun.h"

namespace {

int run(int argc, char** argv) {
    CLI::App app{"Runs a scenario script on the engine and the game, headless unless --window."};
    app.footer(drive::Registry::get().helpText());
    std::string script;
    drive::Options options;
    bool twice = false;
    int monkeyTaps = 0;
    int autoplayStages = 0;
    int failOneIn = 0;
    int kills = 0;
    bool veteran = false;
    CLI::Option* scriptOption = app.add_option("SCRIPT", script, "The script to run");
    CLI::Option* monkeyOption =
        app.add_option("--monkey", monkeyTaps, "Instead of a script, tap the game TAPS times at random points")
            ->check(CLI::PositiveNumber);
    scriptOption->excludes(monkeyOption);
    CLI::Option* autoplayOption =
        app.add_option("--autoplay", autoplayStages, "Instead of a script, play stages 1 to STAGES by tapping groups")
            ->check(CLI::PositiveNumber);
    scriptOption->excludes(autoplayOption);
    monkeyOption->excludes(autoplayOption);
    CLI::Option* killsOption =
        app.add_option("--kills", kills, "Instead of a script, kill the playing game N times, each followed by a start")
            ->check(CLI::PositiveNumber);
    scriptOption->excludes(killsOption);
    monkeyOption->excludes(killsOption);
    autoplayOption->excludes(killsOption);
    app.add_flag("--veteran", veteran, "The monkey starts as a veteran with every area unlocked")->needs(monkeyOption);
    app.add_option("--fail-one-in", failOneIn,
                   "In the autoplay, one server answer in N fails or loses its answer after the work is done")
        ->check(CLI::PositiveNumber)
        ->needs(autoplayOption);
    app.add_option("--seed", options.seed, "Seed of the engine's random numbers (default 1)");
    app.add_option("--shots", options.shotsDir, "Folder for the pictures (default: a new temporary folder)");
    app.add_option("--package", options.packageDir, "Package folder of the built assets")
        ->default_val(MIPO_PACKAGE_DIR);
    app.add_option("--data-dir", options.dataDir, "The run's writable folder, kept afterwards (default: a new one)");
    CLI::Option* serverUrl =
        app.add_option("--server", options.serverUrl,
                       "Play against this running mipomipo-server instead of a server of the run's own");
    app.add_option("--ca-file", options.caFile, "The certificate of the --server")->needs(serverUrl);
    serverUrl->needs("--ca-file");
    app.add_flag("--window", options.window, "Show the run in a real window at real speed");
    app.add_flag("--drawn", options.drawn,
                 "Draw every frame into a hidden window of the layout's size, at full speed (to measure drawing)");
    app.add_flag("--list-look", options.listLook,
                 "Write the look findings of every shot to the standard output instead of failing on them");
    bool decodeInBackground = false;
    CLI::Option* backgroundOption = app.add_flag(
        "--decode-in-background", decodeInBackground,
        "Decode pictures on the worker and upload them a slice a frame, as the game does, instead of each on the "
        "main thread as it is first drawn (to measure what the game holds)");
    app.add_flag("--twice", twice, "Run the script twice and fail unless both runs draw the same pictures")
        ->excludes(serverUrl)
        ->excludes(backgroundOption);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        std::fprintf(stderr, "%s", app.help().c_str());
        return 2;
    }
    if (script.empty() && monkeyTaps == 0 && autoplayStages == 0 && kills == 0) {
        std::fprintf(stderr, "a SCRIPT, --monkey TAPS, --autoplay STAGES or --kills N is needed\n%s",
                     app.help().c_str());
        return 2;
    }
    options.decodeAtOnce = !decodeInBackground;
    if (!options.window) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    if (monkeyTaps > 0) {
        drive::MonkeyOptions monkey;
        monkey.taps = monkeyTaps;
        monkey.veteran = veteran;
        return drive::runMonkey(options, monkey);
    }
    if (kills > 0) return drive::runKills(options, kills);
    if (autoplayStages > 0) return drive::runAutoplay(options, autoplayStages, failOneIn);

    std::vector<drive::Line> lines;
    try {
        lines = drive::loadScript(script);
    } catch (const drive::ScriptError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.line == 0 ? 2 : 1;
    }
    try {
        if (twice) return drive::runTwice(lines, options);
        drive::Driver driver(options);
        int result = driver.run(lines);
        std::printf("%s: %s, pictures in %s\n", script.c_str(), result == 0 ? "passed" : "FAILED",
                    driver.shotsDir().c_str());
        return result;
    } catch (const drive::Failure& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A fault outside the scripts' own checks, such as a server that cannot start, ends the run with its reason.
    return endWithReason("mipomipo-drive", [&] { return run(argc, argv); });
}
