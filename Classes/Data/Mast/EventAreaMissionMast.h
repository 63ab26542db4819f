// One mission of an event area.
#pragma once

#include "Data/Mast/MastRecord.h"

// Has the columns of AreaMissionMast under its own id name, plus rewardParamId and addInfo.
#define MIPO_EVENT_AREA_MISSION_MAST_COLUMNS(F) \
    F(int, eventAreaMissionId)                  \
    F(std::string, missionText)                 \
    F(int, missionType)                         \
    F(int, areaMapId)                           \
    F(int, targetId)                            \
    F(int, targetScore)                         \
    F(int, count)                               \
    F(int, rewardCommodityId)                   \
    F(int, rewardParamId)                       \
    F(int, rewardAmount)                        \
    F(std::string, addInfo)

class EventAreaMissionMast {
public:
    // rewardParamId stands before rewardAmount, so a `set` call written for AreaMissionMast does
    // not carry over by adding arguments at the end.
    MIPO_MAST_RECORD(EventAreaMissionMast, "MastEventAreaMission", MIPO_EVENT_AREA_MISSION_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventAreaMissionMast)
};
