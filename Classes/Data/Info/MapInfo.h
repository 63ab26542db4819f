// The map store. Its master side: the maps of every kind.
#pragma once

#include <vector>

#include "Data/Mast/MapMast.h"
#include "Data/Mast/MastTable.h"

class MapInfo {
public:
    static MapInfo* getInstance();
    MapInfo() = default;
    MapInfo(const MapInfo&) = delete;
    MapInfo& operator=(const MapInfo&) = delete;

    void clearAllMaster() { mapMastMap.clear(); }
    void AddMapMastFromJson(const rapidjson::Value& json) { MapMast::make(json, mapMastMap.filer()); }
    // Removes and deletes the map `mapId`, whatever its kind; the kind is not consulted.
    void delMapMastListById(int mapType, int mapId);

    MapMast* getMapMast(int mapId) const { return mapMastMap.find(mapId); }
    // The maps of one kind in ascending mapId.
    std::vector<MapMast*> getMapMastList(int mapType) const;
    // Kinds 0 and 999 are normal maps; throws std::out_of_range for an unknown map.
    bool isNormalMap(int mapId) const;

    mast::SingleTable<&MapMast::mapId> mapMastMap;
};
