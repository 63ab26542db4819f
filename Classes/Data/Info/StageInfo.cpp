#include "Data/Info/StageInfo.h"

#include <climits>

#include "App/GameManager.h"
#include "Data/Info/PlayerData.h"

StageInfo* StageInfo::getInstance() {
    return GameManager::getInstance()->getStageInfo();
}

void StageInfo::clearAllMaster() {
    stageMastMap.clear();
    clearStageTables();
}

void StageInfo::AddStageMastFromJson(const rapidjson::Value& json) {
    StageMast::make(json, stageMastMap.filer());
}

void StageInfo::AddStageMissionMastFromJson(const rapidjson::Value& json) {
    StageMissionMast::make(json, stageMissionMastMap.filer());
}

void StageInfo::AddStageRewardMastFromJson(const rapidjson::Value& json) {
    StageRewardMast::make(json, stageRewardMastMap.filer());
}

void StageInfo::AddStageSetMastFromJson(const rapidjson::Value& json) {
    StageSetMast::make(json, stageSetMastMap.filer());
}

void StageInfo::AddStageSetWallMastFromJson(const rapidjson::Value& json) {
    StageSetWallMast::make(json, stageSetWallMastMap.filer());
}

void StageInfo::AddStageAddGimmickMastFromJson(const rapidjson::Value& json) {
    StageAddGimmickMast::make(json, stageAddGimmickMastMap.filer());
}

void StageInfo::AddStageRuleChangeMastFromJson(const rapidjson::Value& json) {
    StageRuleChangeMast::make(json, stageRuleChangeMastMap.filer());
}

void StageInfo::AddStageAdjustMastFromJson(const rapidjson::Value& json) {
    StageAdjustMast::make(json, stageAdjustMastMap.filer());
}

std::vector<StageMast*> StageInfo::getStageMastList(int mapId) const {
    return stageMastMap.select([mapId](const StageMast& stage) { return stage.mapId == mapId; });
}

StageMast* StageInfo::getNextStageMast(int stageId) const {
    return stageId == INT_MAX ? nullptr : stageMastMap.find(stageId + 1);
}

bool StageInfo::isChallengeableGreatFlag(int stageId) const {
    const PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    for (const StageMast* stage : getStageMastList(stageMastMap.at(stageId).mapId)) {
        const PlayerStageData* record = player->getPlayerClearedStageData(stage->stageId);
        if (!record || record->star < 3) return false;
    }
    return true;
}
