// A gimmick that a boss may drop when it moves, with its chance.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_BOSS_ADD_GIMMICK_MAST_COLUMNS(F) \
    F(int, bossId)                            \
    F(int, seq)                               \
    F(int, gimmickId)                         \
    F(int, mipoIndex)                         \
    F(int, value)                             \
    F(int, rate)

class BossAddGimmickMast {
public:
    MIPO_MAST_RECORD(BossAddGimmickMast, "MastBossAddGimmick", MIPO_BOSS_ADD_GIMMICK_MAST_COLUMNS)
    MIPO_MAST_MAKE(BossAddGimmickMast)
};
