// A reward row kept with a stage.
#pragma once

#include "Data/Mast/MastRecord.h"

// Builds the stage reward row from a column list of plain ints, which the record macro turns into
// the fields of the class.
#define MIPO_STAGE_REWARD_MAST_COLUMNS(F) \
    F(int, stageId)                       \
    F(int, commodityId)                   \
    F(int, rewardType)                    \
    F(int, amount)

class StageRewardMast {
public:
    MIPO_MAST_RECORD(StageRewardMast, "MastStageReward", MIPO_STAGE_REWARD_MAST_COLUMNS)
    MIPO_MAST_MAKE(StageRewardMast)
};
