// A garden material counted as received during the garden tutorial.
#pragma once

#include "Data/Mast/MastRecord.h"

// Builds the row of one tutorial material from a column list; all four columns are ints, so two
// swapped names would still compile, and the names have to be checked by eye.
#define MIPO_TUTORIAL_SEND_GARDENING_MATERIAL_MAST_COLUMNS(F) \
    F(int, materialId)                                        \
    F(int, materialType)                                      \
    F(int, materialColor)                                     \
    F(int, sendCount)

class TutorialSendGardeningMaterialMast {
public:
    MIPO_MAST_RECORD(TutorialSendGardeningMaterialMast, "MastTutorialSendGardeningMaterial",
                     MIPO_TUTORIAL_SEND_GARDENING_MATERIAL_MAST_COLUMNS)
    MIPO_MAST_MAKE(TutorialSendGardeningMaterialMast)
};
