// A reward row of an invitation campaign.
#pragma once

#include "Data/Mast/MastRecord.h"

// Shares eventId with EventInviteMast; inviteCount exists in both records, here on each reward row
// and there on the campaign, so take care which one is read.
#define MIPO_EVENT_INVITE_REWARD_MAST_COLUMNS(F) \
    F(std::string, eventId)                      \
    F(int, rewardType)                           \
    F(int, inviteCount)                          \
    F(int, commodityId)                          \
    F(int, paramId)                              \
    F(int, amount)

class EventInviteRewardMast {
public:
    MIPO_MAST_RECORD(EventInviteRewardMast, "MastEventInviteReward", MIPO_EVENT_INVITE_REWARD_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventInviteRewardMast)
};
