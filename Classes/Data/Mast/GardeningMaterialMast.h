// One garden material and its colour.
#pragma once

#include "Data/Mast/MastRecord.h"

// Stores type and colour as bare ints and the name as text; a missing name is empty, not null.
#define MIPO_GARDENING_MATERIAL_MAST_COLUMNS(F) \
    F(int, materialId)                          \
    F(int, materialType)                        \
    F(int, materialColor)                       \
    F(std::string, materialName)

class GardeningMaterialMast {
public:
    MIPO_MAST_RECORD(GardeningMaterialMast, "MastGardeningMaterial", MIPO_GARDENING_MATERIAL_MAST_COLUMNS)
    MIPO_MAST_MAKE(GardeningMaterialMast)
};
