// The root manager's hold on the stage of the map in play: its masters and records, from the event-stage
// tables on an event map and from the normal ones otherwise.
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"

namespace {

// Event stage tables answer on an event map, unless its event is a ranking fest, whose stages are normal ones.
bool usesEventStages(GameData& game, EventInfo& events) {
    return game.isEventMap() && !events.isRankingFest(game.getLastEventId());
}

}  // namespace

PlayerStageData* GameManager::addPlayerStageData(int stageId, int score, int star, int continueCount) {
    if (gameData->isEventMap()) return eventStageInfo->addPlayerStageData(stageId, score, star, continueCount);
    return getMyPlayerData()->addPlayerStageData(stageId, score, star, continueCount);
}

void GameManager::incrementPlayerStageContinueCountIfNotCleared(int stageId) {
    PlayerStageData* record = gameData->isEventMap() ? eventStageInfo->getPlayerStageData(stageId)
                                                     : getMyPlayerData()->getPlayerStageData(stageId);
    if (!record) return;
    record->continueCount = record->star > 0 ? 0 : record->continueCount + 1;
}

StageMast* GameManager::getStageMast(int stageId) const {
    if (usesEventStages(*gameData, *eventInfo)) return eventStageInfo->getStageMast(stageId);
    return stageInfo->getStageMast(stageId);
}

const std::vector<std::unique_ptr<StageMissionMast>>* GameManager::getStageMissionMast(int stageId) const {
    const StageTables& tables = usesEventStages(*gameData, *eventInfo)
                                    ? static_cast<const StageTables&>(*eventStageInfo)
                                    : static_cast<const StageTables&>(*stageInfo);
    return tables.stageMissionMastMap.find(stageId);
}

bool GameManager::hasBossMission(int stageId) const {
    if (usesEventStages(*gameData, *eventInfo)) return eventStageInfo->hasBossMission(stageId);
    return stageInfo->hasBossMission(stageId);
}
