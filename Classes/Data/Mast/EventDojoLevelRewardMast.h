// The reward for reaching a dojo level.
#pragma once

#include "Data/Mast/MastRecord.h"

// Keeps rewards apart from the level's name and clear count in EventDojoLevelMast; dojoLevel is
// the column the two records share.
#define MIPO_EVENT_DOJO_LEVEL_REWARD_MAST_COLUMNS(F) \
    F(int, dojoLevel)                                \
    F(int, commodityId)                              \
    F(int, paramId)                                  \
    F(int, amount)

class EventDojoLevelRewardMast {
public:
    MIPO_MAST_RECORD(EventDojoLevelRewardMast, "MastEventDojoLevelReward", MIPO_EVENT_DOJO_LEVEL_REWARD_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventDojoLevelRewardMast)
};
