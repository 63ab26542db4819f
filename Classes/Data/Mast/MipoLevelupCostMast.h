// The coins that raise a piece of one grade from one level to the next.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_MIPO_LEVELUP_COST_MAST_COLUMNS(F) \
    F(int, mipoGrade)                          \
    F(int, level)                              \
    F(int, levelupCoin)

class MipoLevelupCostMast {
public:
    MIPO_MAST_RECORD(MipoLevelupCostMast, "MastMipoLevelupCost", MIPO_MIPO_LEVELUP_COST_MAST_COLUMNS)
    MIPO_MAST_MAKE(MipoLevelupCostMast)
};
