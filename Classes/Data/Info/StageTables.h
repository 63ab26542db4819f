// The tables that hang on a stage: its missions, rewards, set-up rows, walls, refill gimmicks, rule changes and
// refill adjustment. The normal stage store holds those of the normal stages, the event stage store those of the
// event stages, under the same names, so that play reads either alike.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "Data/Mast/MastTable.h"
#include "Data/Mast/StageAddGimmickMast.h"
#include "Data/Mast/StageAdjustMast.h"
#include "Data/Mast/StageMast.h"
#include "Data/Mast/StageMissionMast.h"
#include "Data/Mast/StageRewardMast.h"
#include "Data/Mast/StageRuleChangeMast.h"
#include "Data/Mast/StageSetMast.h"
#include "Data/Mast/StageSetWallMast.h"

class StageTables {
public:
    // The stages of a map in ascending stageId.
    std::vector<StageMast*> getStageMastList(int mapId) const;
    StageRuleChangeMast* getStageRuleChangeMast(int stageId, int leftIndex, int rightIndex) const;
    // The stage's set rows of a phase whose gimmick the filter accepts, in table order.
    std::vector<StageSetMast*> getStageSetMast(int stageId, int phase, const std::function<bool(int)>& filter) const;
    std::vector<StageSetMast*> getStageSetMast(int stageId, int phase) const;
    std::vector<StageSetMast*> getStageSetEmptyMast(int stageId) const;
    std::vector<StageSetWallMast*> getStageWallInitMast(int stageId) const;
    bool hasBossMission(int stageId) const;
    // Type 1 handbell, 2 snow tambourine, 3 xylophone; the stage must be in the table.
    bool isPuzzleItemUsable(int stageId, int type) const;
    // Every gimmick the stage can show, boxes' contents included.
    std::set<int> getGimmickIdList(int stageId) const;
    // The highest lotted-list index the stage refers to; throws std::out_of_range without mission rows.
    int getMaxMipoIndex(int stageId) const;

    mast::ListTable<&StageMissionMast::stageId> stageMissionMastMap;
    mast::ListTable<&StageRewardMast::stageId> stageRewardMastMap;
    mast::ListTable<&StageSetMast::stageId> stageSetMastMap;
    mast::ListTable<&StageSetWallMast::stageId> stageSetWallMastMap;
    mast::ListTable<&StageAddGimmickMast::stageId> stageAddGimmickMastMap;
    mast::ListTable<&StageRuleChangeMast::stageId> stageRuleChangeMastMap;
    mast::SingleTable<&StageAdjustMast::stageId> stageAdjustMastMap;

protected:
    StageTables() = default;
    virtual ~StageTables() = default;
    // The stage masters the lookups read: every stage of the normal map, the open stages of an event.
    virtual const mast::SingleTable<&StageMast::stageId>& stageMasts() const = 0;
    void clearStageTables() {
        stageMissionMastMap.clear();
        stageRewardMastMap.clear();
        stageSetMastMap.clear();
        stageSetWallMastMap.clear();
        stageAddGimmickMastMap.clear();
        stageRuleChangeMastMap.clear();
        stageAdjustMastMap.clear();
    }
};
