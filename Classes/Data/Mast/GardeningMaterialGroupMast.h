// The materials one garden step consumes, as up to four (material, amount) pairs.
#pragma once

#include "Data/Mast/MastRecord.h"

// Spells out the four pairs as eight numbered columns, because each column is read from one JSON
// member of the same name.
#define MIPO_GARDENING_MATERIAL_GROUP_MAST_COLUMNS(F) \
    F(int, materialGroupId)                           \
    F(int, useMaterialId1)                            \
    F(int, useAmount1)                                \
    F(int, useMaterialId2)                            \
    F(int, useAmount2)                                \
    F(int, useMaterialId3)                            \
    F(int, useAmount3)                                \
    F(int, useMaterialId4)                            \
    F(int, useAmount4)

class GardeningMaterialGroupMast {
public:
    // A row with two materials may leave out the members of pairs 3 and 4; those four fields then
    // stay 0.
    MIPO_MAST_RECORD(GardeningMaterialGroupMast, "MastGardeningMaterialGroup",
                     MIPO_GARDENING_MATERIAL_GROUP_MAST_COLUMNS)
    MIPO_MAST_MAKE(GardeningMaterialGroupMast)
};
