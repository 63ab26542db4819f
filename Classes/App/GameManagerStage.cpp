// The root manager's hold on the stage of the map in play: its masters, records and the requests that start
// and end it on the path of the map kind.
#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/StageResult.h"
#include "Engine/Base/Log.h"
#include "Net/HttpInfo.h"
#include "UI/BaseDialog.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/RewardVideoDialogs.h"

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

// Event stage tables answer on an event map, unless its event is a ranking fest, whose stages are normal ones.
bool usesEventStages(GameData& game, EventInfo& events) {
    return game.isEventMap() && !events.isRankingFest(game.getLastEventId());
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

void GameManager::reqStagePlay(int stageId, const std::vector<int>& useCommodityIds,
                               const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                               const RequestCallback& callback) {
    // The fest's boosted pieces count in the play's scores.
    if (myPlayerData) myPlayerData->updateFestScoreUpMipoIdList();
    HttpInfo* http = HttpInfo::getInstance();
    switch (kindInPlay(*gameData)) {
        case Kind::FEST:
            return http->reqFestStagePlay(stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg,
                                          callback);
        case Kind::EVENT:
            return http->reqEventStagePlay(stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg,
                                           callback);
        case Kind::DOJO:
            return http->reqDojoStagePlay(useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg, callback);
        case Kind::NORMAL:
            return http->reqStagePlay(stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg, callback);
    }
}

void GameManager::goToNormalMap() {
    gameData->setLastEventId("");
    gameData->setLastMapType(MapInfo::NORMAL);
    replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 0);
}

// --- Offer-wall rewards: one dialog after the other, in list order, then the completion.

void GameManager::reqGetOfferwallRewardList(const std::function<void()>& completion) {
    HttpInfo::getInstance()->reqGetOfferwallRewardList([this, completion](HttpData*) {
        dispOfferwallRewardDialog([completion] {
            if (completion) completion();
        });
    });
}

void GameManager::dispOfferwallRewardDialog(const std::function<void()>& completion) {
    showOfferwallRewardFrom(0, completion);
}

void GameManager::dispOfferwallRewardDialog(const std::pair<int, int>& reward,
                                            const std::function<void()>& completion) {
    const auto& rewards = noticeInfo->offerwallRewardList;
    const auto at = std::find(rewards.begin(), rewards.end(), reward);
    showOfferwallRewardFrom(size_t(at - rewards.begin()), completion);
}

void GameManager::showOfferwallRewardFrom(size_t index, const std::function<void()>& completion) {
    const auto& rewards = noticeInfo->offerwallRewardList;
    if (index >= rewards.size()) {
        if (completion) completion();
        return;
    }
    const auto [commodityId, amount] = rewards[index];
    openOfferwallRewardDialog(commodityId, amount,
                              [this, index, completion] { showOfferwallRewardFrom(index + 1, completion); });
}

void GameManager::openOfferwallRewardDialog(int commodityId, int amount, const std::function<void()>& closed) {
    OfferwallRewardDialog* dialog = OfferwallRewardDialog::createWithCommodityId(commodityId, amount);
    if (!dialog) {
        // Without its dialog the reward is still the player's; the next one is shown.
        engine::warn("GameManager: the offer-wall reward %d x %d could not be shown", commodityId, amount);
        if (closed) closed();
        return;
    }
    BaseDialog::openDialog(dialog, [closed](EResultCode) {
        if (closed) closed();
    });
}
