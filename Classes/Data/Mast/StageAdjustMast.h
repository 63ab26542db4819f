// How many kinds at the end of the refill pool random refills of a stage leave out.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_STAGE_ADJUST_MAST_COLUMNS(F) \
    F(int, stageId)                       \
    F(int, adjAddMipoKind)

class StageAdjustMast {
public:
    MIPO_MAST_RECORD(StageAdjustMast, "MastStageAdjust", MIPO_STAGE_ADJUST_MAST_COLUMNS)
    MIPO_MAST_MAKE(StageAdjustMast)
};
