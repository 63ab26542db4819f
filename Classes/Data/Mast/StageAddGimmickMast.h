// A gimmick that refills of a stage may bring, with its chance and cap.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_STAGE_ADD_GIMMICK_MAST_COLUMNS(F) \
    F(int, stageId)                            \
    F(int, gimmickId)                          \
    F(int, mipoIndex)                          \
    F(int, value)                              \
    F(int, addWeight)                          \
    F(int, limitCount)

class StageAddGimmickMast {
public:
    MIPO_MAST_RECORD(StageAddGimmickMast, "MastStageAddGimmick", MIPO_STAGE_ADD_GIMMICK_MAST_COLUMNS)
    MIPO_MAST_MAKE(StageAddGimmickMast)
};
