// The map store. Its master side: the maps of every kind.
#pragma once

#include <vector>

#include "Data/Mast/MapMast.h"
#include "Data/Mast/MastTable.h"

class MapInfo {
public:
    // The kind of a map and of the map in play.
    enum EMapType : int { NORMAL = 0, EVENT = 1, DOJO = 2 };

    static MapInfo* getInstance();
    MapInfo() = default;
    virtual ~MapInfo() = default;
    // The minimap stores the map tapped; the normal map window scrolls there when it closes with 506.
    virtual int getTargetScrollMapId() { return targetScrollMapId; }
    virtual void setTargetScrollMapId(int mapId) { targetScrollMapId = mapId; }
    MapInfo(const MapInfo&) = delete;
    MapInfo& operator=(const MapInfo&) = delete;

    void clearAllMaster() { mapMastMap.clear(); }
    void AddMapMastFromJson(const rapidjson::Value& json) { MapMast::make(json, mapMastMap.filer()); }
    // Removes and deletes the map `mapId`, whatever its kind; the kind is not consulted.
    void delMapMastListById(int mapType, int mapId);

    MapMast* getMapMast(int mapId) const { return mapMastMap.find(mapId); }
    // The maps of one kind in ascending mapId.
    std::vector<MapMast*> getMapMastList(int mapType) const;
    // The maps of one kind that the local player has unlocked, in ascending mapId.
    std::vector<MapMast*> getUnlockedMapMastList(int mapType) const;
    // Kinds 0 and 999 are normal maps; throws std::out_of_range for an unknown map.
    bool isNormalMap(int mapId) const;

    mast::SingleTable<&MapMast::mapId> mapMastMap;

private:
    int targetScrollMapId = 0;
};
