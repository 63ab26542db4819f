#include "Data/Info/StageInfo.h"

#include <climits>

#include "App/GameManager.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/PlayerData.h"
#include "Util/CommonUtil.h"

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

bool StageInfo::isLastStageAtSameMap(int stageId) const {
    const StageMast* next = getNextStageMast(stageId);
    return next == nullptr || next->mapId != stageMastMap.at(stageId).mapId;
}

StageRuleChangeMast* StageInfo::getStageRuleChangeMast(int stageId, int leftIndex, int rightIndex) const {
    return stageRuleChangeMastMap.findFirst(stageId, [=](const StageRuleChangeMast& row) {
        return row.leftIndex == leftIndex && row.rightIndex == rightIndex;
    });
}

std::vector<StageSetMast*> StageInfo::getStageSetMast(int stageId, int phase,
                                                      const std::function<bool(int)>& filter) const {
    return stageSetMastMap.select(stageId,
                                  [&](const StageSetMast& row) { return row.phase == phase && filter(row.gimmickId); });
}

std::vector<StageSetMast*> StageInfo::getStageSetMast(int stageId, int phase) const {
    return getStageSetMast(stageId, phase, [](int) { return true; });
}

std::vector<StageSetMast*> StageInfo::getStageSetEmptyMast(int stageId) const {
    return getStageSetMast(stageId, 1, [](int gimmickId) { return gimmickId == 0; });
}

std::vector<StageSetWallMast*> StageInfo::getStageWallInitMast(int stageId) const {
    return stageSetWallMastMap.select(stageId, [](const StageSetWallMast& row) { return row.phase == 1; });
}

bool StageInfo::hasBossMission(int stageId) const {
    return stageMissionMastMap.findFirst(stageId, [](const StageMissionMast& row) { return row.gimmickId == 99999; });
}

bool StageInfo::isPuzzleItemUsable(int stageId, int type) const {
    const StageMast& stage = stageMastMap.at(stageId);
    switch (type) {
        case 1:
            return stage.itemHandbell != 0;
        case 2:
            return stage.itemSnowtamb != 0;
        case 3:
            return stage.itemXylophone != 0;
        default:
            return false;
    }
}

namespace {

// A box (220 to 229) holds the gimmick named by its value.
void addGimmick(std::set<int>& ids, int gimmickId, int value) {
    ids.insert(gimmickId);
    if (value > 0 && gimmickId >= 220 && gimmickId <= 229) ids.insert(value);
}

}  // namespace

std::set<int> StageInfo::getGimmickIdList(int stageId) const {
    std::set<int> ids;
    for (const auto& row : stageSetMastMap.get(stageId)) {
        ids.insert(row->gimmickId);
        if (row->bossId != 0) {
            for (const auto& boss : BossInfo::getInstance()->bossAddGimmickMastMap.get(row->bossId))
                addGimmick(ids, boss->gimmickId, boss->value);
        }
        addGimmick(ids, row->gimmickId, row->value);
    }
    for (const StageSetWallMast* wall : getStageWallInitMast(stageId)) ids.insert(wall->gimmickId);
    for (const auto& row : stageAddGimmickMastMap.get(stageId)) addGimmick(ids, row->gimmickId, row->value);
    return ids;
}

void StageInfo::addStageRewardEventData(const int64_t& seq, const int64_t& startDate, const int64_t& endDate,
                                        const int& rewardType, const int& commodityId, const int& timesCount) {
    auto& record = stageRewardEventDataMap[seq];
    if (!record) {
        record = std::make_unique<StageRewardEventData>();
        record->setStageRewardEventSeq(seq);
    }
    record->setStartDate(startDate);
    record->setEndDate(endDate);
    record->setRewardType(rewardType);
    record->setCommodityId(commodityId);
    record->setTimesCount(timesCount);
}

StageRewardEventData* StageInfo::getValidStageRewardEventData() const {
    for (const auto& [seq, record] : stageRewardEventDataMap)
        if (CommonUtil::isValidPeriod(record->getStartDate(), record->getEndDate())) return record.get();
    return nullptr;
}
