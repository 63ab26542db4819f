// Stages of the real game for scripts and --autoplay: sign in, start a stage through the server and the stage
// scene, and play moves by tapping groups.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "Tools/drive/Driver.h"

class MipoMatrix;

namespace drive {

// Signs in when needed and opens the stage until its window takes taps; throws Failure when it cannot.
void playStage(Driver& driver, int stageId);
// Signs in when needed and starts the stage the way the map does: its stage dialog, over a stand-in of the map,
// takes a tap on each of `itemButtons` (the items to buy or take from the stock) and on its play button, and the
// stage opens once the dialog has closed to start it. Throws Failure when the stage does not start.
void playStageFromDialog(Driver& driver, int stageId, const std::vector<std::string>& itemButtons);
// Opens the stage dialog of `stageId` over a stand-in of the map for the signed-in player.
void openStageDialog(Driver& driver, int stageId);
// The code the last stage dialog opened by openStageDialog closed with; -1 while it is open.
int stageDialogClosedWith();
// The index of the board's group to tap by a way of choosing: first, smallest, largest, mission (the largest of a
// kind a mission still wants) or aim (by what the press preview deletes: what hits the boss, then the most pieces
// the missions still want, then the most that go).
int pickGroup(MipoMatrix* board, const std::string& way);
// Taps the board's N-th group (wrapping) and waits until the move has settled; false without a group.
bool tapStageGroup(Driver& driver, int n);
// A stage window is open and not closing.
bool stageOpen();
struct AutoplayStage {
    int moves = 0;
    int continues = 0;        // bought at the continue offer
    bool fromDialog = false;  // started from the stage dialog, with the items picked there
};
// Plays one stage until its window has closed: it starts one time in two from the stage dialog with items
// picked at random (coins once the stock is gone), else at once; groups are tapped at random, and a continue
// offer is bought with rubies or given up. Once `signedIn`, a player out of clovers first waits until they have
// come back. Throws Failure when the stage stops taking input.
AutoplayStage autoplayStage(Driver& driver, int stageId, std::mt19937& picks, bool signedIn);
// The stage the autoplay plays after this one: the next, or the first after the last the masters hold.
int nextAutoplayStage(int stageId);
// Plays stages 1 to `stages` as a veteran, as autoplayStage does, with one server answer in
// `failOneIn` (0: none) failing or lost; 0 when all ended without a miss and the client's coins, rubies, clovers,
// stars and items then agree with the server's.
int runAutoplay(const Options& options, int stages, int failOneIn = 0);

}  // namespace drive
