// The root manager's hold on the stage records of the map in play.
#include "App/GameManager.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageResult.h"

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

int GameManager::updatePlayStageResult() {
    return StageResult::updatePlayStageResult(*gameData);
}
