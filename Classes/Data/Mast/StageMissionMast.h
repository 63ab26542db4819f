// One clear condition of a stage, in its phase.
#pragma once

#include "Data/Mast/MastRecord.h"

// Builds the row of one clear condition from a column list; a stage can have several such rows, so
// stageId alone does not identify one, and phase tells when it applies.
#define MIPO_STAGE_MISSION_MAST_COLUMNS(F) \
    F(int, stageId)                        \
    F(int, stageMissionId)                 \
    F(int, gimmickId)                      \
    F(int, mipoId)                         \
    F(int, bossId)                         \
    F(int, count)                          \
    F(int, phase)

class StageMissionMast {
public:
    MIPO_MAST_RECORD(StageMissionMast, "MastStageMission", MIPO_STAGE_MISSION_MAST_COLUMNS)
    MIPO_MAST_MAKE(StageMissionMast)
};
