#include "Data/Info/StageInfo.h"

#include <climits>

#include "App/GameManager.h"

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
