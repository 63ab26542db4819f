// One friend-invitation campaign.
#pragma once

#include "Data/Mast/MastRecord.h"

// Holds startDate in 64 bits; as an int, a date beyond the 32-bit range would be logged as out of
// range.
#define MIPO_EVENT_INVITE_MAST_COLUMNS(F) \
    F(std::string, eventId)               \
    F(std::string, eventName)             \
    F(int64_t, startDate)                 \
    F(int, inviteCount)

class EventInviteMast {
public:
    MIPO_MAST_RECORD(EventInviteMast, "MastEventInvite", MIPO_EVENT_INVITE_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventInviteMast)
};
