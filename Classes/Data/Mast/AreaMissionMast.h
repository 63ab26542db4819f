// A mission of one area map, with its target and reward.
#pragma once

#include "Data/Mast/MastRecord.h"

// Lists the mission columns once; the fields, the arguments of `set`, the text of `toString` and
// the reader all follow this list.
#define MIPO_AREA_MISSION_MAST_COLUMNS(F) \
    F(int, areaMissionId)                 \
    F(std::string, missionText)           \
    F(int, missionType)                   \
    F(int, areaMapId)                     \
    F(int, targetId)                      \
    F(int, targetScore)                   \
    F(int, count)                         \
    F(int, rewardCommodityId)             \
    F(int, rewardAmount)

class AreaMissionMast {
public:
    // A document without this table yields no records and no log line.
    MIPO_MAST_RECORD(AreaMissionMast, "MastAreaMission", MIPO_AREA_MISSION_MAST_COLUMNS)
    MIPO_MAST_MAKE(AreaMissionMast)
};
