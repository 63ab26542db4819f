// The values of one skill level of one growth line.
#pragma once

#include "Data/Mast/MastRecord.h"

// Gives the row of one skill level its fields through a single column list; the two effect values
// are float and keep fractions, while probability is a whole number.
#define MIPO_MIPO_SKILL_GROWTH_MAST_COLUMNS(F) \
    F(int, skillGrowthId)                      \
    F(int, level)                              \
    F(int, requiredLevel)                      \
    F(float, effectVal)                        \
    F(int, probability)                        \
    F(float, effectVal2)

class MipoSkillGrowthMast {
public:
    MIPO_MAST_RECORD(MipoSkillGrowthMast, "MastMipoSkillGrowth", MIPO_MIPO_SKILL_GROWTH_MAST_COLUMNS)
    MIPO_MAST_MAKE(MipoSkillGrowthMast)
};
