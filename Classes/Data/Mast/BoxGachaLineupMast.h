// One prize slot of a box gacha.
#pragma once

#include "Data/Mast/MastRecord.h"

// Reads the slots in the table's array order; `order` is only stored and does not sort them.
#define MIPO_BOX_GACHA_LINEUP_MAST_COLUMNS(F) \
    F(int, gachaId)                           \
    F(int, order)                             \
    F(int, mipoId)

class BoxGachaLineupMast {
public:
    MIPO_MAST_RECORD(BoxGachaLineupMast, "MastBoxGachaLineup", MIPO_BOX_GACHA_LINEUP_MAST_COLUMNS)
    MIPO_MAST_MAKE(BoxGachaLineupMast)
};
