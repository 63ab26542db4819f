// One daily mission the server can hand out.
#pragma once

#include "Data/Mast/MastRecord.h"

// Carries the bounds and step of a mission's count, its star range and its weight as plain
// numbers.
#define MIPO_DAILY_MISSION_MAST_COLUMNS(F) \
    F(int, dailyMissionId)                 \
    F(std::string, missionText)            \
    F(int, missionType)                    \
    F(int, countMin)                       \
    F(int, countMax)                       \
    F(int, countStep)                      \
    F(int, rewardCommodityId)              \
    F(int, rewardAmount)                   \
    F(int, weight)                         \
    F(int, starMin)                        \
    F(int, starMax)

class DailyMissionMast {
public:
    // `make` passes on every row that is an object, so the relation between minimum and maximum is
    // not checked on reading.
    MIPO_MAST_RECORD(DailyMissionMast, "MastDailyMission", MIPO_DAILY_MISSION_MAST_COLUMNS)
    MIPO_MAST_MAKE(DailyMissionMast)
};
