// Maps by kind, the player's unlocked ones, and the map that is always dropped at load.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/PlayerData.h"

namespace {

using testing_support::loadTables;

// Keeps the order of the list, so each comparison checks the sorting as well as the members.
std::vector<int> ids(const std::vector<MapMast*>& maps) {
    std::vector<int> out;
    out.reserve(maps.size());
    for (const MapMast* map : maps) out.push_back(map->mapId);
    return out;
}

}  // namespace

// Map 3 comes twice and only its first row counts: it lists under kind 0 with 7 friends, and kind
// 1 holds map 50 alone. The unlock limit is inclusive, so a last unlocked id of 3 gives maps 1 and
// 3 but not 4. Map 60 counts as normal through kind 999, yet stays out of the list for kind 0.
TEST(MapList, KindsUnlocksAndTheDroppedMap) {
    loadTables(R"("MastMap": [{"mapId": 4, "mapType": 0}, {"mapId": 1, "mapType": 0}, {"mapId": 35, "mapType": 0},
        {"mapId": 3, "mapType": 0, "maxGameFriendCount": 7}, {"mapId": 3, "mapType": 1, "maxGameFriendCount": 9},
        {"mapId": 50, "mapType": 1}, {"mapId": 60, "mapType": 999}, {"mapId": 70, "mapType": 2}])");
    MapInfo& maps = *MapInfo::getInstance();
    EXPECT_EQ(ids(maps.getMapMastList(0)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(maps.getMapMast(3)->maxGameFriendCount, 7);
    GameManager::getInstance()->clearMyPlayerData();
    GameManager::getInstance()->getMyPlayerData()->lastUnlockedNormalMapId = 3;
    EXPECT_EQ(ids(maps.getUnlockedMapMastList(0)), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(maps.getMapMastList(1)), (std::vector<int>{50}));
    EXPECT_TRUE(maps.isNormalMap(60));
    EXPECT_FALSE(maps.isNormalMap(70));
    EXPECT_THROW(maps.isNormalMap(35), std::out_of_range);
    maps.setTargetScrollMapId(4);
    EXPECT_EQ(maps.getTargetScrollMapId(), 4);
    // The player data outlives the test, so the unlock set above is cleared.
    GameManager::getInstance()->clearMyPlayerData();
    loadTables("");
}
