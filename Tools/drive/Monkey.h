// Random taps on the real game against the local server, for finding crashes and dead ends that no script
// thought of. The taps come from their own seeded sequence, so a failing run replays with the same seed.
#pragma once

#include "Tools/drive/Driver.h"

namespace drive {

struct MonkeyOptions {
    int taps = 100;
    // A veteran starts with every area unlocked; a new player starts at the title and its tutorials.
    bool veteran = false;
    // A screen that shows no change for this long while it is tapped, nor after a tap on each of its buttons,
    // counts as stuck.
    float stuckSeconds = 60;
};

// 0 when every tap passed; 1 at a recorded miss, a crash-free failure of the game, or a stuck screen.
int runMonkey(const Options& options, const MonkeyOptions& monkey);

}  // namespace drive
