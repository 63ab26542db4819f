// Missions. Its master side: the missions of the area maps and the daily missions the server can hand out.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Info/PlayerData.h"
#include "Data/Mast/AreaMissionMast.h"
#include "Data/Mast/DailyMissionMast.h"
#include "Data/Mast/MastTable.h"

// A period in which the daily missions pay more.
class DailyMissionRewardEventData {
public:
    virtual int64_t getDailyMissionRewardEventSeq() const { return dailyMissionRewardEventSeq; }
    virtual void setDailyMissionRewardEventSeq(int64_t value) { dailyMissionRewardEventSeq = value; }
    virtual int64_t getStartDate() const { return startDate; }
    virtual void setStartDate(int64_t value) { startDate = value; }
    virtual int64_t getEndDate() const { return endDate; }
    virtual void setEndDate(int64_t value) { endDate = value; }
    virtual ~DailyMissionRewardEventData() = default;

private:
    int64_t dailyMissionRewardEventSeq = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
};

class MissionInfo {
public:
    // Mission kinds the client tells apart.
    static constexpr int MISSION_TYPE_TARGET_SCORE = 1300;
    static constexpr int MISSION_TYPE_CLEAR_LAST_STAGE = 9100;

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
    // What the area mission dialog lists: every received mission of the map and, of each kind of goal, only the
    // unreceived one that asks least, so the player sees one step at a time.
    std::vector<AreaMissionMast*> getAreaMissionForDialog(int mapId) const;
    // Fills the first bare "name" and the first bare "count" of a mission text.
    static std::string getDailyMissionText(const std::string& text, const std::string& name, int count);

    // The just-achieved daily missions not yet announced, lowest draw first; a draw already queued stays as it was.
    void addNotice(const DailyMissionData& data) { noticeMap.emplace(data.dailyMissionLotSeq, data); }
    // Only called when a notice waits.
    DailyMissionData getNotice();
    std::map<int64_t, DailyMissionData> noticeMap;

    // A known seq gets the new period; both ends of a period count.
    void addDailyMissionRewardEventData(int64_t seq, int64_t startDate, int64_t endDate);
    DailyMissionRewardEventData* getValidDailyMissionRewardEventData() const;
    void clearDailyMissionRewardEventDataMap() { dailyMissionRewardEventDataMap.clear(); }
    std::map<int64_t, std::unique_ptr<DailyMissionRewardEventData>> dailyMissionRewardEventDataMap;

    mast::SingleTable<&AreaMissionMast::areaMissionId> areaMissionMastMap;
    mast::SingleTable<&DailyMissionMast::dailyMissionId> dailyMissionMastMap;
};
