// One row of a point-reward list (the mission events' lists and the fest's point missions): the reward's key,
// its text, the points counted toward it and needed for it, the reward, and whether it has been received. The
// dialog that lists the rows builds them from the reward masters and the sub-event's state.
#pragma once

#include <string>

#include "Data/Info/DataFields.h"

#define MIPO_EVENT_REWARD_DATA_FIELDS(F)            \
    F(int, EventSubId, eventSubId, 0)               \
    F(int, RewardBoxId, rewardBoxId, 0)             \
    F(int, Index, index, 0)                         \
    F(std::string, MissionText, missionText, {})    \
    F(int, CurrentCount, currentCount, 0)           \
    F(int, Count, count, 0)                         \
    F(int, RewardCommodityId, rewardCommodityId, 0) \
    F(int, RewardAmount, rewardAmount, 0)           \
    F(int, RewardParamId, rewardParamId, 0)         \
    F(int, ReceivedReward, receivedReward, 0)

class EventRewardData {
public:
    MIPO_EVENT_REWARD_DATA_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~EventRewardData() = default;

private:
    MIPO_EVENT_REWARD_DATA_FIELDS(MIPO_DATA_MEMBER)
};
