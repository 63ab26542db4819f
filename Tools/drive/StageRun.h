// Stages of the real game for scripts and --autoplay: sign in, start a stage through the server and the stage
// scene, and play moves by tapping groups.
#pragma once

#include <random>

#include "Tools/drive/Driver.h"

namespace drive {

// Signs in when needed and opens the stage until its window takes taps; throws Failure when it cannot.
void playStage(Driver& driver, int stageId);
// Taps the board's N-th group (wrapping) and waits until the move has settled; false without a group.
bool tapStageGroup(Driver& driver, int n);
// A stage window is open and not closing.
bool stageOpen();
// Plays one stage by tapping groups picked at random, giving up a continue offer, until its window has closed;
// returns the moves played. Once `signedIn`, a player out of clovers first waits until they have come back.
// Throws Failure when the stage stops taking input.
int autoplayStage(Driver& driver, int stageId, std::mt19937& picks, bool signedIn);
// The stage the autoplay plays after this one: the next, or the first after the last the masters hold.
int nextAutoplayStage(int stageId);
// Plays stages 1 to `stages` as a veteran, giving up every continue offer, with one server answer in
// `failOneIn` (0: none) failing or lost; 0 when all ended without a miss and the client's coins, rubies, clovers
// and stars then agree with the server's.
int runAutoplay(const Options& options, int stages, int failOneIn = 0);

}  // namespace drive
