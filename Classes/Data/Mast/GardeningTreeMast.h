// One step of a piece's garden tree and its reward.
#pragma once

#include "Data/Mast/MastRecord.h"

// Places a step by tree, line and step number, and names its cost through materialGroupId, a
// column shared with GardeningMaterialGroupMast, where the amounts are kept.
#define MIPO_GARDENING_TREE_MAST_COLUMNS(F) \
    F(int, gardeningTreeId)                 \
    F(int, lineNo)                          \
    F(int, stepNo)                          \
    F(int, materialGroupId)                 \
    F(int, commodityId)                     \
    F(int, paramId)                         \
    F(int, amount)                          \
    F(int, gardenResourceId)

class GardeningTreeMast {
public:
    MIPO_MAST_RECORD(GardeningTreeMast, "MastGardeningTree", MIPO_GARDENING_TREE_MAST_COLUMNS)
    MIPO_MAST_MAKE(GardeningTreeMast)
};
