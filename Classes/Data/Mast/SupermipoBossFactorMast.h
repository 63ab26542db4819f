// The boss factor of one special piece or combination.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_SUPERMIPO_BOSS_FACTOR_MAST_COLUMNS(F) \
    F(int, gimmickId)                              \
    F(int, factor)                                 \
    F(std::string, remark)

class SupermipoBossFactorMast {
public:
    MIPO_MAST_RECORD(SupermipoBossFactorMast, "MastSupermipoBossFactor", MIPO_SUPERMIPO_BOSS_FACTOR_MAST_COLUMNS)
    MIPO_MAST_MAKE(SupermipoBossFactorMast)
};
