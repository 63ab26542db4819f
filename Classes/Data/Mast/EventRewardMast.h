// One reward step of a sub-event, earned at a number of points.
#pragma once

#include "Data/Mast/MastRecord.h"

// Places a reward by event, sub-event, box and index, next to the points it needs.
#define MIPO_EVENT_REWARD_MAST_COLUMNS(F) \
    F(std::string, eventId)               \
    F(int, eventSubId)                    \
    F(int, rewardBoxId)                   \
    F(int, index)                         \
    F(std::string, eventText)             \
    F(int, needPoint)                     \
    F(int, commodityId)                   \
    F(int, paramId)                       \
    F(int, amount)

class EventRewardMast {
public:
    // Records arrive in array order; neither index nor needPoint sorts them on reading.
    MIPO_MAST_RECORD(EventRewardMast, "MastEventReward", MIPO_EVENT_REWARD_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventRewardMast)
};
