// The player's progress on one event mission; area missions and all-area missions share it.
#pragma once

#include <cstdint>

#include "Data/Info/DataFields.h"

// Holds one mission's id, count and two integer flags; the accessors and the private members both
// expand from this single field list.
#define MIPO_EVENT_MISSION_PROGRESS_FIELDS(F)                   \
    F(int32_t, EventAllAreaMissionId, eventAllAreaMissionId, 0) \
    F(int32_t, CurrentCount, currentCount, 0)                   \
    F(int32_t, IsReceivedReward, isReceivedReward, 0)           \
    F(int32_t, IsJustAchieved, isJustAchieved, 0)

class EventAllAreaMissionData {
public:
    virtual ~EventAllAreaMissionData() = default;
    MIPO_EVENT_MISSION_PROGRESS_FIELDS(MIPO_DATA_ACCESSORS)
    void set(int32_t id, int32_t count, int32_t received, int32_t justAchieved) {
        setEventAllAreaMissionId(id);
        setCurrentCount(count);
        setIsReceivedReward(received);
        setIsJustAchieved(justAchieved);
    }
    // Goes through set, so a field added to the list must also be added there, or this reset
    // leaves its old value behind.
    void clear() { set(0, 0, 0, 0); }

private:
    MIPO_EVENT_MISSION_PROGRESS_FIELDS(MIPO_DATA_MEMBER)
};
