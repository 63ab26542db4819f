// The stage, player and tutorial reads of the board.
#include "Game/Mipo/Board/MipoMatrixContext.h"

#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/TutorialMast.h"

namespace board_context {

// Gives the board plain functions over the game's singletons, so that it need not know which
// tables or ids apply. Stage rows go through stageTables, which picks the event or the normal set,
// and the narrower row queries add a phase and a gimmick test on top of stageRows. Tutorial reads
// choose their source by the map alone. Nothing is cached here, so answers follow the current game
// data.
GameData* gameData() {
    return GameManager::getInstance()->getGameData();
}

bool isInfoMode() {
    // A ranking fest is played on an event map but reads the normal tables.
    return gameData()->isEventMap() && !EventInfo::getInstance()->isRankingFest(gameData()->getLastEventId());
}

StageTables* stageTables() {
    if (isInfoMode()) return EventStageInfo::getInstance();
    return StageInfo::getInstance();
}

// Tests isEventMap rather than isInfoMode, so in a ranking fest the event stage id is used to look
// up rows in the normal tables. The event map is tested first and wins over the dojo map.
int stageId() {
    GameData* data = gameData();
    if (data->isEventMap()) return data->getLastEventStageId();
    if (data->isDojoMap()) return data->getLastDojoStageId();
    return data->getLastNormalStageId();
}

// A row must match both the phase and the filter. The filter sees only the gimmick id, and it is
// not called for rows of another phase.
std::vector<StageSetMast*> stageRows(int stageId, int phase, const std::function<bool(int)>& filter) {
    return stageTables()->stageSetMastMap.select(
        stageId, [&](const StageSetMast& row) { return row.phase == phase && filter(row.gimmickId); });
}

std::vector<StageSetMast*> stageRows(int stageId, int phase) {
    return stageRows(stageId, phase, [](int) { return true; });
}

std::vector<StageSetMast*> stageInitRows(int stageId) {
    return stageRows(stageId, 1, [](int id) { return GimmickInfo::getInstance()->isStageInitGimmick(id); });
}

// The phase comes from the caller here, while the init, start and empty queries are fixed to phase
// 1.
std::vector<StageSetMast*> stageMipoRows(int stageId, int phase) {
    return stageRows(stageId, phase, [](int id) { return GimmickInfo::getInstance()->isStageMipo(id); });
}

std::vector<StageSetMast*> stageStartRows(int stageId) {
    return stageRows(stageId, 1, [](int id) { return GimmickInfo::getInstance()->isStageStartGimmick(id); });
}

std::vector<StageSetMast*> stageEmptyRows(int stageId) {
    return stageRows(stageId, 1, [](int id) { return id == GIMMICK_NONE; });
}

// Walls have their own table and row type, so stageRows cannot serve them and the phase test is
// repeated.
std::vector<StageSetWallMast*> stageWallInitRows(int stageId) {
    return stageTables()->stageSetWallMastMap.select(stageId,
                                                     [](const StageSetWallMast& row) { return row.phase == 1; });
}

std::vector<StageAddGimmickMast*> stageAddGimmickRows(int stageId) {
    return stageTables()->stageAddGimmickMastMap.select(stageId, [](const StageAddGimmickMast&) { return true; });
}

bool tutorialPlaying() {
    return TutorialManager::getInstance()->isPlaying();
}

int tutorialStepType() {
    const TutorialMast* step = TutorialManager::getInstance()->getCurrentTutorial();
    // With no current step this gives 0, as tutorialStepId does, so callers need no null check.
    return step ? step->type : 0;
}

int tutorialStepId() {
    const TutorialMast* step = TutorialManager::getInstance()->getCurrentTutorial();
    return step ? step->tutorialId : 0;
}

int tutorialMastType(int tutorialId) {
    // The cast gives both branches a common base pointer type, without which the conditional would
    // not compile.
    const TutorialSteps* steps = gameData()->isEventMap()
                                     ? static_cast<const TutorialSteps*>(EventTutorialInfo::getInstance())
                                     : TutorialInfo::getInstance();
    const TutorialMast* mast = steps->getTutorialMast(tutorialId);
    return mast ? mast->type : 0;
}

std::vector<const TutorialStageSetMast*> tutorialRows(int tutorialId) {
    const TutorialSteps* steps = gameData()->isEventMap()
                                     ? static_cast<const TutorialSteps*>(EventTutorialInfo::getInstance())
                                     : TutorialInfo::getInstance();
    std::vector<const TutorialStageSetMast*> rows;
    // An unknown tutorial gives an empty list. The pointers are borrowed from the table's own
    // rows, so callers must not delete them or keep them beyond the table.
    if (const auto* list = steps->getTutorialStageSetMast(tutorialId))
        for (const auto& row : *list) rows.push_back(row.get());
    return rows;
}

int festBalloonCount() {
    return EventInfo::getInstance()->balloonBonusCount;
}

// The stage clear multiplies this sum by ten to price each remaining tap.
int playerSumMyMipoScore() {
    return GameManager::getInstance()->getMyPlayerData()->getSumMyMipoScore();
}

int playerAvgMyMipoScore() {
    return GameManager::getInstance()->getMyPlayerData()->getAvgMyMipoScore();
}

}  // namespace board_context
