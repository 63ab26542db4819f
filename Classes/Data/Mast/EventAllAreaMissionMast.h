// One mission that spans all areas of an event, in its group.
#pragma once

#include "Data/Mast/MastRecord.h"

// Describes missions that carry a group number instead of the areaMapId found in
// EventAreaMissionMast.
#define MIPO_EVENT_ALL_AREA_MISSION_MAST_COLUMNS(F) \
    F(int, eventAllAreaMissionId)                   \
    F(int, eventAllAreaMissionGroup)                \
    F(std::string, missionText)                     \
    F(int, missionType)                             \
    F(int, targetId)                                \
    F(int, targetScore)                             \
    F(int, count)                                   \
    F(int, rewardCommodityId)                       \
    F(int, rewardParamId)                           \
    F(int, rewardAmount)                            \
    F(std::string, addInfo)

class EventAllAreaMissionMast {
public:
    // Several rows may share one eventAllAreaMissionGroup: the reader neither merges nor rejects
    // repeated values, so each row becomes a record of its own.
    MIPO_MAST_RECORD(EventAllAreaMissionMast, "MastEventAllAreaMission", MIPO_EVENT_ALL_AREA_MISSION_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventAllAreaMissionMast)
};
