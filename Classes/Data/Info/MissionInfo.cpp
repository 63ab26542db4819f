#include "Data/Info/MissionInfo.h"

#include "App/GameManager.h"
#include "Util/CommonUtil.h"

MissionInfo* MissionInfo::getInstance() {
    return GameManager::getInstance()->getMissionInfo();
}

std::vector<AreaMissionMast*> MissionInfo::getAreaMission(int mapId) const {
    return areaMissionMastMap.select([mapId](const AreaMissionMast& mission) { return mission.areaMapId == mapId; });
}

void MissionInfo::addDailyMissionRewardEventData(int64_t seq, int64_t startDate, int64_t endDate) {
    auto& record = dailyMissionRewardEventDataMap[seq];
    if (!record) {
        record = std::make_unique<DailyMissionRewardEventData>();
        record->setDailyMissionRewardEventSeq(seq);
    }
    record->setStartDate(startDate);
    record->setEndDate(endDate);
}

DailyMissionRewardEventData* MissionInfo::getValidDailyMissionRewardEventData() const {
    for (const auto& [seq, record] : dailyMissionRewardEventDataMap)
        if (CommonUtil::isValidPeriod(record->getStartDate(), record->getEndDate())) return record.get();
    return nullptr;
}

DailyMissionData MissionInfo::getNotice() {
    DailyMissionData data = noticeMap.begin()->second;
    noticeMap.erase(noticeMap.begin());
    return data;
}
