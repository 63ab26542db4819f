// The map store's lookups: the maps of a kind, whether a map is a normal one, and those the player has unlocked.
#include "Data/Info/MapInfo.h"

#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"

MapInfo* MapInfo::getInstance() {
    return GameManager::getInstance()->getMapInfo();
}

void MapInfo::delMapMastListById(int /*mapType*/, int mapId) {
    mapMastMap.erase(mapId);
}

std::vector<MapMast*> MapInfo::getMapMastList(int mapType) const {
    return mapMastMap.select([mapType](const MapMast& map) { return map.mapType == mapType; });
}

bool MapInfo::isNormalMap(int mapId) const {
    const int type = mapMastMap.at(mapId).mapType;
    return type == 0 || type == 999;
}

std::vector<MapMast*> MapInfo::getUnlockedMapMastList(int mapType) const {
    const PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    return mapMastMap.select(
        [&](const MapMast& map) { return map.mapType == mapType && player->isUnlockedMap(map.mapId); });
}
