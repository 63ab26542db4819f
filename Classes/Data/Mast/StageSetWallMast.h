// A wall between two neighbouring cells of a stage, and how a protruding one starts.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_STAGE_SET_WALL_MAST_COLUMNS(F) \
    F(int, stageId)                         \
    F(int, gimmickId)                       \
    F(int, initialLeftIndex1)               \
    F(int, initialRightIndex1)              \
    F(int, initialLeftIndex2)               \
    F(int, initialRightIndex2)              \
    F(int, phase)                           \
    F(int, setType)

class StageSetWallMast {
public:
    MIPO_MAST_RECORD(StageSetWallMast, "MastStageSetWall", MIPO_STAGE_SET_WALL_MAST_COLUMNS)
    MIPO_MAST_MAKE(StageSetWallMast)
};
