// What the board reads of the stage in play, the player and the tutorial, in one place: the stage's rows come
// from the normal or the event stage tables alike, and the tutorial's step is the one the tutorial manager runs.
#pragma once

#include <functional>
#include <random>
#include <vector>

#include "Engine/Base/Clock.h"

class GameData;
class StageAddGimmickMast;
class StageSetMast;
class StageSetWallMast;
class StageTables;
class TutorialStageSetMast;

namespace board_context {

GameData* gameData();
// Event stages that are not a ranking fest read the event stage tables.
bool isInfoMode();
StageTables* stageTables();
// The stage id of the map kind in play.
int stageId();

std::vector<StageSetMast*> stageRows(int stageId, int phase, const std::function<bool(int)>& filter);
std::vector<StageSetMast*> stageRows(int stageId, int phase);
std::vector<StageSetMast*> stageInitRows(int stageId);
std::vector<StageSetMast*> stageMipoRows(int stageId, int phase);
std::vector<StageSetMast*> stageStartRows(int stageId);
std::vector<StageSetMast*> stageEmptyRows(int stageId);
std::vector<StageSetWallMast*> stageWallInitRows(int stageId);
std::vector<StageAddGimmickMast*> stageAddGimmickRows(int stageId);

bool tutorialPlaying();
// The type of the current tutorial step, 0 when none runs.
int tutorialStepType();
int tutorialStepId();
int tutorialMastType(int tutorialId);
std::vector<const TutorialStageSetMast*> tutorialRows(int tutorialId);

int festBalloonCount();

// The list shuffles of the refill and the changeable cells: a generator seeded with the clock's whole seconds,
// so every shuffle within one second applies the same permutation.
template <typename T>
void shuffleBySecond(std::vector<T>& list) {
    if (list.size() < 2) return;
    std::mt19937 random(static_cast<uint32_t>(engine::Clock::nowMs() / 1000));
    for (size_t k = 1; k < list.size(); ++k) {
        std::uniform_int_distribution<size_t> pick(0, k);
        std::swap(list[k], list[pick(random)]);
    }
}
int playerSumMyMipoScore();
int playerAvgMyMipoScore();

}  // namespace board_context
