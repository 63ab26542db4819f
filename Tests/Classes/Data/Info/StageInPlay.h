// A stage in play on small tables: three stages of map 1 (pieces with a line mission, a two-phase boss, two
// walking pieces of one kind) and one of map 2, with a fresh player and the normal map in play.
#pragma once

#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "LoadTables.h"

namespace testing_support {

// Map 1 holds stages 1 to 3, map 2 stage 4. Stage 1 has pieces and a line mission, stage 2 a two-phase boss,
// stage 3 two walking pieces of one kind.
const char* const TABLES = R"(
    "MastStage": [
        {"stageId": 1, "mapId": 1, "stageNumber": 1, "moveCount": 20,
         "starScore1": 100, "starScore2": 200, "starScore3": 300, "starScore4": 400},
        {"stageId": 2, "mapId": 1, "stageNumber": 2, "moveCount": 15},
        {"stageId": 3, "mapId": 1, "stageNumber": 3, "moveCount": 10,
         "starScore1": 10, "starScore2": 20, "starScore3": 30},
        {"stageId": 4, "mapId": 2, "stageNumber": 1, "moveCount": 10}],
    "MastStageMission": [
        {"stageId": 1, "gimmickId": 1, "mipoIndex": 0, "count": 2, "phase": 1},
        {"stageId": 1, "gimmickId": 10002, "count": 1, "phase": 1},
        {"stageId": 2, "gimmickId": 99999, "bossId": 7, "count": 1, "phase": 1},
        {"stageId": 2, "gimmickId": 99999, "bossId": 8, "count": 1, "phase": 2},
        {"stageId": 3, "gimmickId": 21, "count": 1, "phase": 1},
        {"stageId": 3, "gimmickId": 21, "count": 1, "phase": 1},
        {"stageId": 4, "gimmickId": 1, "count": 1, "phase": 1}],
    "MastBoss": [{"bossId": 7, "hitPoint": 500}, {"bossId": 8, "hitPoint": 700}],
    "MastCommodity": [{"commodityId": 201, "number": 5}, {"commodityId": 202, "number": 3}],
    "MastEventStageMission": [{"eventStageId": 1, "eventStageMissionId": 1, "gimmickId": 1, "count": 1,
        "phase": 1}])";

class StageInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        loadTables(TABLES);
        manager->clearMyPlayerData();
        play().lastMapType = MapInfo::NORMAL;
        play().isTrialStage = false;
        play().lastEventId.clear();
        // No pieces lotted nor items chosen for a stage of an earlier test.
        StageInfo::getInstance()->initPrepareData(0);
    }
    void TearDown() override {
        manager->clearMyPlayerData();
        loadTables("");
    }
    static GameData& play() { return *GameManager::getInstance()->getGameData(); }
    static PlayerData& player() { return *GameManager::getInstance()->getMyPlayerData(); }
    static void start(int stageId) {
        StageInfo::getInstance()->setCurrentStageId(stageId);
        play().gameStartInit();
        GameLogData::getInstance()->initLog();
    }

    GameManager* manager = GameManager::getInstance();
};

}  // namespace testing_support
