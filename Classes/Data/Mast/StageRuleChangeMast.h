// A change that adds piece kinds to the refill pool during a stage.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_STAGE_RULE_CHANGE_MAST_COLUMNS(F) \
    F(int, stageId)                            \
    F(int, leftIndex)                          \
    F(int, rightIndex)                         \
    F(int, ruleChangeType)                     \
    F(int, ruleChangeId)                       \
    F(int, ruleChangeLevel)

class StageRuleChangeMast {
public:
    MIPO_MAST_RECORD(StageRuleChangeMast, "MastStageRuleChange", MIPO_STAGE_RULE_CHANGE_MAST_COLUMNS)
    MIPO_MAST_MAKE(StageRuleChangeMast)
};
