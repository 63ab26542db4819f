// One piece that a gacha can hand out, with its shown rate and mark.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_GACHA_LINEUP_MAST_COLUMNS(F) \
    F(int, gachaId)                       \
    F(int, mipoId)                        \
    F(int64_t, outOfLineupDate)           \
    F(int, weight)                        \
    F(int, badgeFlg)                      \
    F(std::string, rate)

class GachaLineupMast {
public:
    MIPO_MAST_RECORD(GachaLineupMast, "MastGachaLineup", MIPO_GACHA_LINEUP_MAST_COLUMNS)
    MIPO_MAST_MAKE(GachaLineupMast)
};
