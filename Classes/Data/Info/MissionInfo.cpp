// Missions: an area's missions and the ones its dialog shows, the daily missions' texts, and the reward
// events and notice of daily missions.
#include "Data/Info/MissionInfo.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Util/CommonUtil.h"

// Area missions are selected from the master table, and the dialog's list is then thinned by
// looking up each mission's reward record in the player data. Daily missions hold their own state
// here: bonus periods kept by seq and checked against their dates, and queued notices that leave
// the map as they are read.
MissionInfo* MissionInfo::getInstance() {
    return GameManager::getInstance()->getMissionInfo();
}

std::vector<AreaMissionMast*> MissionInfo::getAreaMission(int mapId) const {
    return areaMissionMastMap.select([mapId](const AreaMissionMast& mission) { return mission.areaMapId == mapId; });
}

namespace {

// Score goals with different targetIds are separate kinds, so each target keeps its own open step;
// other types ignore targetId.
bool isSameKind(const AreaMissionMast& a, const AreaMissionMast& b) {
    if (a.missionType != b.missionType) return false;
    return a.missionType != MissionInfo::MISSION_TYPE_TARGET_SCORE || a.targetId == b.targetId;
}

int requirement(const AreaMissionMast& mission) {
    return mission.missionType == MissionInfo::MISSION_TYPE_TARGET_SCORE ? mission.targetScore : mission.count;
}

bool isReceived(const AreaMissionMast& mission) {
    const AreaMissionData* record =
        GameManager::getInstance()->getMyPlayerData()->getAreaMissionData(mission.areaMissionId);
    return record && record->isReceivedReward != 0;
}

void replaceFirst(std::string& text, const std::string& word, const std::string& value) {
    const size_t at = text.find(word);
    if (at != std::string::npos) text.replace(at, word.size(), value);
}

}  // namespace

std::vector<AreaMissionMast*> MissionInfo::getAreaMissionForDialog(int mapId) const {
    std::vector<AreaMissionMast*> listed;
    for (AreaMissionMast* mission : getAreaMission(mapId)) {
        // The list never holds two unreceived entries of one kind, so this match is the only one.
        // Unreceived goals of 30, 10 and 20 go like this: 30 is listed, 10 replaces it, 20 is
        // dropped. A replacement joins at the end, so the result need not follow areaMissionId.
        auto open = std::find_if(listed.begin(), listed.end(), [mission](const AreaMissionMast* entry) {
            return !isReceived(*entry) && isSameKind(*entry, *mission);
        });
        if (open == listed.end() || isReceived(*mission)) {
            listed.push_back(mission);
        } else if (requirement(*mission) < requirement(**open)) {
            listed.erase(open);
            listed.push_back(mission);
        }
    }
    return listed;
}

std::string MissionInfo::getDailyMissionText(const std::string& text, const std::string& name, int count) {
    std::string filled = text;
    replaceFirst(filled, "name", name);
    replaceFirst(filled, "count", std::to_string(count));
    return filled;
}

void MissionInfo::addDailyMissionRewardEventData(int64_t seq, int64_t startDate, int64_t endDate) {
    // A known seq is changed in place, so a record pointer handed out earlier stays valid and
    // shows the new period.
    auto& record = dailyMissionRewardEventDataMap[seq];
    if (!record) {
        record = std::make_unique<DailyMissionRewardEventData>();
        record->setDailyMissionRewardEventSeq(seq);
    }
    record->setStartDate(startDate);
    record->setEndDate(endDate);
}

DailyMissionRewardEventData* MissionInfo::getValidDailyMissionRewardEventData() const {
    // The map runs by ascending seq, so the lowest seq wins when periods overlap.
    for (const auto& [seq, record] : dailyMissionRewardEventDataMap)
        if (CommonUtil::isValidPeriod(record->getStartDate(), record->getEndDate())) return record.get();
    return nullptr;
}

DailyMissionData MissionInfo::getNotice() {
    // Copied first, because the erase destroys the stored notice.
    DailyMissionData data = noticeMap.begin()->second;
    noticeMap.erase(noticeMap.begin());
    return data;
}
