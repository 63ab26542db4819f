// The lookups over the tables that hang on a stage: a map's stages, its rule changes, set-up rows and walls,
// the boss missions, the usable items, the gimmicks it can hold and its highest piece index.
#include "Data/Info/StageTables.h"

#include <algorithm>

#include "Core/GimmickId.h"
#include "Data/Info/BossInfo.h"

namespace {

// A set row of this index draws a random piece and names no position of the lotted list.
constexpr int RANDOM_MIPO_INDEX = 999;

}  // namespace

std::vector<StageMast*> StageTables::getStageMastList(int mapId) const {
    return stageMasts().select([mapId](const StageMast& stage) { return stage.mapId == mapId; });
}

StageRuleChangeMast* StageTables::getStageRuleChangeMast(int stageId, int leftIndex, int rightIndex) const {
    return stageRuleChangeMastMap.findFirst(stageId, [=](const StageRuleChangeMast& row) {
        return row.leftIndex == leftIndex && row.rightIndex == rightIndex;
    });
}

std::vector<StageSetMast*> StageTables::getStageSetMast(int stageId, int phase,
                                                        const std::function<bool(int)>& filter) const {
    return stageSetMastMap.select(stageId,
                                  [&](const StageSetMast& row) { return row.phase == phase && filter(row.gimmickId); });
}

std::vector<StageSetMast*> StageTables::getStageSetMast(int stageId, int phase) const {
    return getStageSetMast(stageId, phase, [](int) { return true; });
}

std::vector<StageSetMast*> StageTables::getStageSetEmptyMast(int stageId) const {
    return getStageSetMast(stageId, 1, [](int gimmickId) { return gimmickId == GIMMICK_NONE; });
}

std::vector<StageSetWallMast*> StageTables::getStageWallInitMast(int stageId) const {
    return stageSetWallMastMap.select(stageId, [](const StageSetWallMast& row) { return row.phase == 1; });
}

bool StageTables::hasBossMission(int stageId) const {
    return stageMissionMastMap.findFirst(stageId,
                                         [](const StageMissionMast& row) { return row.gimmickId == GIMMICK_BOSS; });
}

bool StageTables::isPuzzleItemUsable(int stageId, int type) const {
    const StageMast& stage = stageMasts().at(stageId);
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
    if (value > 0 && gimmickId >= GIMMICK_BOX_FIRST && gimmickId <= GIMMICK_BOX_LAST) ids.insert(value);
}

}  // namespace

std::set<int> StageTables::getGimmickIdList(int stageId) const {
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

int StageTables::getMaxMipoIndex(int stageId) const {
    int highest = 0;
    for (const auto& mission : stageMissionMastMap.at(stageId)) highest = std::max(highest, mission->mipoId);
    for (const auto& row : stageSetMastMap.get(stageId))
        if (row->mipoIndex != RANDOM_MIPO_INDEX) highest = std::max(highest, row->mipoIndex);
    return highest;
}
