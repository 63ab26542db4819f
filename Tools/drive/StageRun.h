// Stages of the real game for scripts and --autoplay: sign in, start a stage through the server and the stage
// scene, and play moves by tapping groups.
#pragma once

#include "Tools/drive/Driver.h"

namespace drive {

// Signs in when needed and opens the stage until its window takes taps; throws Failure when it cannot.
void playStage(Driver& driver, int stageId);
// Taps the board's N-th group (wrapping) and waits until the move has settled; false without a group.
bool tapStageGroup(Driver& driver, int n);
// A stage window is open and not closing.
bool stageOpen();
// Plays stages 1 to `stages` as a veteran, giving up every continue offer; 0 when all ended without a miss.
int runAutoplay(const Options& options, int stages);

}  // namespace drive
