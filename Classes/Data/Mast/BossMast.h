// One boss: its picture, hit points, move frequency and name.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_BOSS_MAST_COLUMNS(F) \
    F(int, bossId)                \
    F(int, resourceId)            \
    F(int, hitPoint)              \
    F(int, moveFreq)              \
    F(std::string, bossName)

class BossMast {
public:
    MIPO_MAST_RECORD(BossMast, "MastBoss", MIPO_BOSS_MAST_COLUMNS)
    MIPO_MAST_MAKE(BossMast)
};
