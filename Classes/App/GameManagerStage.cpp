// The root manager's hold on the stage records of the map in play.
#include "App/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageResult.h"
#include "Net/HttpInfo.h"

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

namespace {

using Kind = HttpInfo::StageMapKind;

// The fest test comes first: a ranking fest is also an event map.
Kind kindInPlay(GameData& game) {
    if (EventInfo::getInstance()->isRankingFest(game.getLastEventId())) return Kind::FEST;
    if (game.isEventMap()) return Kind::EVENT;
    if (game.isDojoMap()) return Kind::DOJO;
    return Kind::NORMAL;
}

}  // namespace

void GameManager::reqSetPlayStageResult(const RequestCallback& callback, int resultType) {
    const auto type = static_cast<GameData::EStagePlayResultType>(resultType);
    HttpInfo* http = HttpInfo::getInstance();
    switch (kindInPlay(*gameData)) {
        case Kind::FEST:
            return http->reqFestStageResult(callback, type);
        case Kind::EVENT:
            return http->reqSetPlayEventStageResult(callback, type);
        case Kind::DOJO:
            return http->reqDojoStageResult(callback, type);
        case Kind::NORMAL:
            return http->reqSetPlayStageResult(callback, type);
    }
}

void GameManager::reqBuyCommodity(const RequestCallback& callback, int commodityId, bool discount) {
    HttpInfo::getInstance()->reqBuyCommodity(kindInPlay(*gameData), callback, commodityId, discount);
}

void GameManager::reqUseCommodity(const RequestCallback& callback, int commodityId) {
    HttpInfo* http = HttpInfo::getInstance();
    switch (kindInPlay(*gameData)) {
        case Kind::FEST:
            return http->reqFestUseCommodity(callback, commodityId);
        case Kind::EVENT:
            return http->reqEventUseCommodity(callback, commodityId);
        case Kind::DOJO:
            return http->reqDojoUseCommodity(callback, commodityId);
        case Kind::NORMAL:
            return http->reqUseCommodity(callback, commodityId);
    }
}

void GameManager::reqUseSkill(int mipoId) {
    HttpInfo* http = HttpInfo::getInstance();
    switch (kindInPlay(*gameData)) {
        case Kind::FEST:
            return http->reqFestUseSkill(mipoId);
        case Kind::EVENT:
            return http->reqEventUseSkill(mipoId);
        case Kind::DOJO:
            return http->reqDojoUseSkill(mipoId);
        case Kind::NORMAL:
            return http->reqUseSkill(mipoId);
    }
}

void GameManager::reqGetDropGardeningMaterial(const RequestCallback& callback) {
    HttpInfo* http = HttpInfo::getInstance();
    switch (kindInPlay(*gameData)) {
        case Kind::FEST:
            return http->reqFestGetDropGardeningMaterial(callback);
        case Kind::EVENT:
            return http->reqEventGetDropGardeningMaterial(callback);
        case Kind::DOJO:
            return http->reqDojoGetDropGardeningMaterial(callback);
        case Kind::NORMAL:
            return http->reqGetDropGardeningMaterial(callback);
    }
}
