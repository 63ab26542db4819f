#include "Data/Info/MissionInfo.h"

#include "App/GameManager.h"

MissionInfo* MissionInfo::getInstance() {
    return GameManager::getInstance()->getMissionInfo();
}

std::vector<AreaMissionMast*> MissionInfo::getAreaMission(int mapId) const {
    return areaMissionMastMap.select([mapId](const AreaMissionMast& mission) { return mission.areaMapId == mapId; });
}
