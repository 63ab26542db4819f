// One collectable piece: names, scores, level caps, skills, garden tree, texts and delivery.
#pragma once

#include "Data/Mast/MastRecord.h"

// Describes a piece's master row as a list of type and name pairs, from which MIPO_MAST_RECORD
// gives the class below its fields. A column is added, renamed or retyped in this list alone, and
// the class body stays as it is. Only deliverDate is 64 bits wide, so copying it into an int could
// cut it short.
#define MIPO_MIPO_MAST_COLUMNS(F)   \
    F(int, mipoId)                  \
    F(std::string, mipoName)        \
    F(int, mipoGrade)               \
    F(int, dispOrder)               \
    F(int, baseScore)               \
    F(int, growthScore)             \
    F(int, maxLv)                   \
    F(int, maxSkillLv)              \
    F(int, activeSkillId)           \
    F(int, activeSkillGrowthId)     \
    F(int, mapSkillId)              \
    F(int, mapSkillGrowthId)        \
    F(int, formationId)             \
    F(int, gardeningTreeId)         \
    F(std::string, backgroundName)  \
    F(int, originalMipoId)          \
    F(int, mipoGroupId)             \
    F(std::string, productionName)  \
    F(std::string, originalProfile) \
    F(std::string, scoreupItemName) \
    F(std::string, scoreupText)     \
    F(int64_t, deliverDate)         \
    F(int, deliverFlag)             \
    F(int, eventStatus)

class MipoMast {
public:
    MIPO_MAST_RECORD(MipoMast, "MastMipo", MIPO_MIPO_MAST_COLUMNS)
    MIPO_MAST_MAKE(MipoMast)
};
