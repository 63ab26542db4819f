// One skill of a piece, used in a stage or on the map.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_MIPO_SKILL_MAST_COLUMNS(F) \
    F(int, skillId)                     \
    F(std::string, name)                \
    F(std::string, note)                \
    F(int, type)                        \
    F(int, commodityId)

class MipoSkillMast {
public:
    MIPO_MAST_RECORD(MipoSkillMast, "MastMipoSkill", MIPO_MIPO_SKILL_MAST_COLUMNS)
    MIPO_MAST_MAKE(MipoSkillMast)
};
