// The real game's stage screen stepped without drawing: a script of the driver opens a stage untimed, and the frames
// between its `measure` and `measure-end` lines are stepped undrawn and timed, the touches they read included. Not
// timed: the launch, the driver's choice of each group to tap, and its waits between frames for the server's answers
// and the worker's pictures, which the game has off the main thread.
#pragma once

#include <string>

#include "Tools/bench/Bench.h"

namespace bench {

struct StageSteps {
    bool passed = false;     // the script ran to its end
    int frames = 0;          // stepped between `measure` and `measure-end`
    int offStage = 0;        // of them, those stepped while no stage window was open
    int moves = 0;           // moves the board took in them
    int score = 0;           // the stage's score after the last of them
    int cells = 0;           // cells of the stage's board
    double gameSeconds = 0;  // the game time they stepped
    double wallSeconds = 0;  // the real time they and their touches took
    double cpuSeconds = 0;   // of it, the main thread's CPU: the rest it waited or was kept off the cores

    // Game seconds stepped a wall second, against at least 100; missed when the script failed, when it stepped
    // fewer than `leastGameSeconds`, or when a frame it measured was not the stage screen's.
    Result result(const std::string& what, double leastGameSeconds) const;
};

// Runs `script` on the game in the package at `packageDir`, nothing drawn.
StageSteps stepStage(const std::string& packageDir, const std::string& script);

}  // namespace bench
