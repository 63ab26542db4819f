// One occupant placed on one cell when a phase of a stage starts.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_STAGE_SET_MAST_COLUMNS(F) \
    F(int, stageId)                    \
    F(int, gimmickId)                  \
    F(int, mipoIndex)                  \
    F(int, bossId)                     \
    F(int, value)                      \
    F(int, initialLeftIndex)           \
    F(int, initialRightIndex)          \
    F(int, phase)

class StageSetMast {
public:
    MIPO_MAST_RECORD(StageSetMast, "MastStageSet", MIPO_STAGE_SET_MAST_COLUMNS)
    MIPO_MAST_MAKE(StageSetMast)
};
