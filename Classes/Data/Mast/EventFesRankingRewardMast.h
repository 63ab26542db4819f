// One reward of a fest ranking, in its rank set and slot.
#pragma once

#include "Data/Mast/MastRecord.h"

// Describes a reward by its fest term, its type, its two display orders and the rank span shown
// with it.
#define MIPO_EVENT_FES_RANKING_REWARD_MAST_COLUMNS(F) \
    F(std::string, eventId)                           \
    F(int, fesTermId)                                 \
    F(int, rewardType)                                \
    F(int, rankDispOrder)                             \
    F(int, rewardDispOrder)                           \
    F(int, commodityId)                               \
    F(int, paramId)                                   \
    F(int, amount)                                    \
    F(int, dispRankFrom)                              \
    F(int, dispRankTo)

class EventFesRankingRewardMast {
public:
    // Eight of the ten columns in a row are ints after eventId and fesTermId, so a slip in the
    // argument order of `set` compiles unnoticed.
    MIPO_MAST_RECORD(EventFesRankingRewardMast, "MastEventFesRankingReward", MIPO_EVENT_FES_RANKING_REWARD_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventFesRankingRewardMast)
};
