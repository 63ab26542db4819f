// A bonus reward shown for a box gacha.
#pragma once

#include "Data/Mast/MastRecord.h"

// Turns each bonus reward row into four ints; a member missing from the row leaves its field 0,
// just as a stored 0 would.
#define MIPO_BOX_GACHA_BONUS_REWARD_MAST_COLUMNS(F) \
    F(int, gachaId)                                 \
    F(int, commodityId)                             \
    F(int, paramId)                                 \
    F(int, amount)

class BoxGachaBonusRewardMast {
public:
    MIPO_MAST_RECORD(BoxGachaBonusRewardMast, "MastBoxGachaBonusReward", MIPO_BOX_GACHA_BONUS_REWARD_MAST_COLUMNS)
    MIPO_MAST_MAKE(BoxGachaBonusRewardMast)
};
