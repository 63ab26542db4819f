/*
 * Plays a driver script with drawing off and keeps two clocks for its measured part: game time,
 * which is the count of steps times the fixed frame length, and real time, which is summed over
 * the work passed to the timing callback. stepStage hands runMeasured two callbacks that write
 * into one shared StageSteps; the frame callback does its bookkeeping outside the timed span. The
 * script's outcome and the game time are filled in after the run, and result turns the totals into
 * a figure or a reason for failing.
 */
#include "Tools/bench/StageSteps.h"

#include <cstdio>

#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Stage/MainWnd.h"
#include "Tools/bench/MeasuredScript.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/StageRun.h"

namespace bench {

namespace {

MainWnd* stageWnd() {
    return drive::findNodeOf<MainWnd>(engine::Director::getInstance()->getRunningScene());
}

}  // namespace

// The first check that matches gives the note. A run without frames stops at the first one, so the
// division further down has at least one step behind it: 30 game seconds stepped in 0.2 s give
// 150.
Result StageSteps::result(const std::string& what, double leastGameSeconds) const {
    Result r{0, 100, "x", false, ""};
    char note[256];
    if (!passed || frames == 0) {
        r.failed = true;
        r.note = what + ": the script did not run to its end";
    } else if (offStage > 0) {
        r.failed = true;
        std::snprintf(note, sizeof note, "%s: %d of the %d frames measured were stepped with no stage open",
                      what.c_str(), offStage, frames);
        r.note = note;
    } else if (gameSeconds < leastGameSeconds) {
        r.failed = true;
        std::snprintf(note, sizeof note, "%s: the stage ended after %.1f game seconds, short of the %.0f measured",
                      what.c_str(), gameSeconds, leastGameSeconds);
        r.note = note;
    } else {
        r.figure = gameSeconds / wallSeconds;
        std::snprintf(note, sizeof note,
                      "%s: %.1f game seconds of the stage screen, %d moves on its %d cells to a score of %d, stepped "
                      "in %.3f s, %.3f s of it the main thread's CPU",
                      what.c_str(), gameSeconds, moves, cells, score, wallSeconds, cpuSeconds);
        r.note = note;
    }
    return r;
}

StageSteps stepStage(const std::string& packageDir, const std::string& script) {
    StageSteps steps;
    drive::Options options;
    options.packageDir = packageDir;
    options.drawn = false;
    // As in the game: pictures decode on the worker, between the frames timed.
    options.decodeAtOnce = false;
    // Adds to the totals instead of setting them, because it is called for each step and is also
    // handed to runMeasured. The CPU clock counts in milliseconds, the totals in seconds.
    const auto timed = [&steps](const std::function<void()>& work) {
        const double cpuStart = threadCpuMs();
        steps.wallSeconds += secondsOf(work);
        steps.cpuSeconds += (threadCpuMs() - cpuStart) / 1e3;
    };
    int tapsAtStart = 0;
    const auto frame = [&](const std::function<void()>& step) {
        const GameData& game = *GameManager::getInstance()->getGameData();
        // Looked up again for each frame and before the step, because the script may open or leave
        // a stage between two frames.
        MainWnd* wnd = drive::stageOpen() ? stageWnd() : nullptr;
        if (!wnd) ++steps.offStage;
        if (steps.frames++ == 0) {
            // The baseline is read before the first measured step, so taps from the untimed part
            // do not count: 3 taps before and 15 now make 12 moves.
            tapsAtStart = game.tapCount;
            steps.cells = wnd && wnd->getMatrix() ? int(wnd->getMatrix()->getCellList().size()) : 0;
        }
        timed(step);
        steps.moves = game.tapCount - tapsAtStart;
        steps.score = game.score;
    };
    steps.passed = runMeasured("stepping", script, options, {frame, timed}) == 0;
    steps.gameSeconds = steps.frames * double(options.frameSeconds);
    return steps;
}

}  // namespace bench
