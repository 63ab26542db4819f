// The tables that hang on a stage: its missions, rewards, set-up rows, walls, refill gimmicks, rule changes and
// refill adjustment. The normal stage store holds those of the normal stages, the event stage store those of the
// event stages, under the same names, so that play reads either alike.
#pragma once

#include "Data/Mast/MastTable.h"
#include "Data/Mast/StageAddGimmickMast.h"
#include "Data/Mast/StageAdjustMast.h"
#include "Data/Mast/StageMissionMast.h"
#include "Data/Mast/StageRewardMast.h"
#include "Data/Mast/StageRuleChangeMast.h"
#include "Data/Mast/StageSetMast.h"
#include "Data/Mast/StageSetWallMast.h"

class StageTables {
public:
    mast::ListTable<&StageMissionMast::stageId> stageMissionMastMap;
    mast::ListTable<&StageRewardMast::stageId> stageRewardMastMap;
    mast::ListTable<&StageSetMast::stageId> stageSetMastMap;
    mast::ListTable<&StageSetWallMast::stageId> stageSetWallMastMap;
    mast::ListTable<&StageAddGimmickMast::stageId> stageAddGimmickMastMap;
    mast::ListTable<&StageRuleChangeMast::stageId> stageRuleChangeMastMap;
    mast::SingleTable<&StageAdjustMast::stageId> stageAdjustMastMap;

protected:
    StageTables() = default;
    ~StageTables() = default;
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
