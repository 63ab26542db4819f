// Missions. Its master side: the missions of the area maps and the daily missions the server can hand out.
#pragma once

#include <vector>

#include "Data/Mast/AreaMissionMast.h"
#include "Data/Mast/DailyMissionMast.h"
#include "Data/Mast/MastTable.h"

class MissionInfo {
public:
    static MissionInfo* getInstance();
    MissionInfo() = default;
    MissionInfo(const MissionInfo&) = delete;
    MissionInfo& operator=(const MissionInfo&) = delete;

    void clearAllMaster() {
        areaMissionMastMap.clear();
        dailyMissionMastMap.clear();
    }
    void AddAreaMissionMastFromJson(const rapidjson::Value& json) {
        AreaMissionMast::make(json, areaMissionMastMap.filer());
    }
    void AddDailyMissionMastFromJson(const rapidjson::Value& json) {
        DailyMissionMast::make(json, dailyMissionMastMap.filer());
    }

    // The missions of an area map in ascending areaMissionId.
    std::vector<AreaMissionMast*> getAreaMission(int mapId) const;
    DailyMissionMast* getDailyMissionMast(int dailyMissionId) const { return dailyMissionMastMap.find(dailyMissionId); }

    mast::SingleTable<&AreaMissionMast::areaMissionId> areaMissionMastMap;
    mast::SingleTable<&DailyMissionMast::dailyMissionId> dailyMissionMastMap;
};
