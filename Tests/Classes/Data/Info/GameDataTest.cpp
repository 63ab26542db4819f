// The stage in play from its start to the result's bookkeeping: the zero record, mission counts and their
// clears, stars and targets, walking-piece hand-outs, continue moves, idle odds, the digest and the result codes.
#include "Data/Info/GameData.h"

#include <gtest/gtest.h>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/PlayerAnalytics.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/StageResult.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Platform/UserDefault.h"
#include "LoadTables.h"

namespace {

using testing_support::loadTables;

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

}  // namespace

TEST_F(StageInPlay, StartCreatesTheZeroRecordAndCountsEveryMission) {
    manager->turnedAround = 1;
    play().continueCount = 2;
    start(1);
    const PlayerStageData* record = player().getPlayerStageData(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->star, 0);
    EXPECT_EQ(play().getLastNumStar(), 0);
    EXPECT_EQ(play().getLastNormalStageId(), 1);
    EXPECT_EQ(play().getMaxTapCount(), 20);
    EXPECT_EQ(play().getResidualTapCountLog(), 20);
    EXPECT_EQ(play().getContinueCount(), 0);
    EXPECT_EQ(play().getMissionPhase(), 1);
    EXPECT_EQ(manager->turnedAround, 0);
    EXPECT_EQ(play().getMissionResidualCount(0), 2);
    EXPECT_EQ(play().getMissionResidualCount(1), 1);
    EXPECT_THROW(play().getMissionResidualCount(2), std::out_of_range);

    // A record of the stage gives its star; the dojo keeps none and the trial creates none.
    player().getPlayerStageData(1)->star = 3;
    start(1);
    EXPECT_EQ(play().getLastNumStar(), 3);
    play().lastMapType = MapInfo::DOJO;
    start(4);
    EXPECT_EQ(play().getLastDojoStageId(), 4);
    EXPECT_EQ(play().getLastNumStar(), 0);
    EXPECT_EQ(player().getPlayerStageData(4), nullptr);
    play().lastMapType = MapInfo::NORMAL;
    play().isTrialStage = true;
    start(4);
    EXPECT_EQ(player().getPlayerStageData(4), nullptr);

    // On the event map the zero record goes to the event-stage records.
    play().isTrialStage = false;
    play().lastMapType = MapInfo::EVENT;
    start(1);
    EXPECT_EQ(play().getLastEventStageId(), 1);
    EXPECT_NE(EventStageInfo::getInstance()->getPlayerStageData(1), nullptr);
}

TEST_F(StageInPlay, MissionCountsAndClears) {
    start(1);
    EXPECT_EQ(play().getMissionResidualCount(10003, 0), 1);  // any line piece counts for the line mission
    EXPECT_EQ(play().getMissionResidualCount(1, 0), 2);
    EXPECT_EQ(play().getMissionResidualCount(1, 42), 0);
    play().decrementMipoCount(0);
    play().decrementGimmickCount(10003);
    EXPECT_FALSE(play().checkGameClear());
    EXPECT_FALSE(play().checkPhaseClear());
    play().decrementMipoCount(0);
    play().decrementMipoCount(0);  // stays at 0
    EXPECT_EQ(play().getMissionResidualCount(0), 0);
    EXPECT_TRUE(play().checkPhaseClear());
    EXPECT_TRUE(play().checkGameClear());
    play().missionResidualCounts.begin()->second = 1;  // no second count once cleared
    EXPECT_TRUE(play().checkGameClear());
    const auto& deleted = GameLogData::getInstance()->deleteGimmickList;
    ASSERT_EQ(deleted.size(), 2u);  // every deletion is logged, counted or not
    EXPECT_EQ(deleted[0]->count, 3);
    EXPECT_EQ(deleted[1]->gimmickId, 10003);
    start(1);
    EXPECT_FALSE(play().checkGameClear());
}

TEST_F(StageInPlay, BossPhasesAndTargets) {
    player().addPlayerStageData(1, 0, 3, 0);
    player().addPlayerStageData(2, 0, 3, 0);
    player().addPlayerStageData(3, 0, 3, 0);
    start(2);  // every stage flagged: the great flag keeps phase 2
    ASSERT_TRUE(play().isBossMode());
    EXPECT_TRUE(play().getGreadFlagChallenge());
    EXPECT_EQ(play().getTargetScore(), 500);
    play().missionPhase = 2;
    EXPECT_EQ(play().getTargetScore(), 700);
    play().decrementBossCount(8);
    EXPECT_EQ(play().getMissionResidualCount(0), 1);
    EXPECT_EQ(play().getMissionResidualCount(1), 0);
    EXPECT_TRUE(play().checkPhaseClear());
    play().missionPhase = 3;
    EXPECT_EQ(play().getTargetScore(), 0);
    EXPECT_TRUE(play().checkPhaseClear());  // a phase without missions
    EXPECT_EQ(play().getStarNum(1199), 0);  // four thresholds of the summed hit points
    EXPECT_EQ(play().getStarNum(1200), 4);

    start(1);
    EXPECT_FALSE(play().isBossMode());
    EXPECT_EQ(play().getTargetScore(), 400);  // the great flag's threshold
    play().greadFlagChallenge = false;
    EXPECT_EQ(play().getTargetScore(), 300);
    play().rule.clear();
    EXPECT_THROW(play().getTargetScore(), std::out_of_range);
}

TEST_F(StageInPlay, StarsCountLeadingThresholds) {
    for (int stageId : {1, 2, 3}) player().addPlayerStageData(stageId, 0, 3, 0);
    start(1);
    play().greadFlagChallenge = false;
    struct Case {
        int score;
        bool rainbow;
        int stars;
    } cases[] = {{0, false, 0},   {99, false, 0},  {100, false, 1}, {299, false, 2},
                 {300, false, 3}, {400, false, 4}, {400, true, 5},  {399, true, 3}};
    for (const Case& c : cases) {
        play().rainbowlagChallenge = c.rainbow;
        EXPECT_EQ(play().getStarNum(c.score), c.stars) << c.score;
    }
    play().rule.clear();
    EXPECT_EQ(play().getStarNum(1000), 0);
}

TEST_F(StageInPlay, WalkingPiecesAreHandedOutInRuleOrder) {
    EventManager listener;
    std::vector<int> missing;
    listener.addListener(GameEvent::DEBUG_NOT_FOUND_MISSION_MIPOTTO,
                         [&](engine::EventCustom* e) { missing.push_back(EventManager::valueOf(e).asInt()); });
    start(3);
    const auto& missions = play().rule.getMissionList();
    EXPECT_EQ(play().getNextMipottoMipoTypeMissionData(21), missions[0].get());
    EXPECT_EQ(play().getNextMipottoMipoTypeMissionData(21), missions[1].get());
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(play().getNextMipottoMipoTypeMissionData(21), nullptr);
    EXPECT_EQ(missing, (std::vector<int>{21}));
    EXPECT_EQ(play().getNextMipottoMipoTypeMissionData(11), nullptr);

    EXPECT_FALSE(play().checkMipottoMipoTypeClear());
    play().decrementMipottoMipoTypeCount(21, 0);
    play().decrementMipottoMipoTypeCount(21, 0);  // both missions carry piece 0: the first is already done
    EXPECT_FALSE(play().checkMipottoMipoTypeClear());
}

TEST_F(StageInPlay, ContinueOfferMoves) {
    start(1);
    struct Case {
        int recordContinues;
        bool cleared;
        int continues;
        int moves;
    } cases[] = {
        {3, false, 0, 8}, {9, false, 0, 10}, {9, false, 1, 13}, {9, false, 2, 15},
        {0, true, 0, 5},  {0, true, 1, 8},   {5, false, 4, 10},
    };
    for (const Case& c : cases) {
        play().continueCount = c.continues;
        EXPECT_EQ(play().getContinueAddMoves(c.recordContinues, c.cleared), c.moves)
            << c.recordContinues << " " << c.cleared << " " << c.continues;
    }
    play().continueCount = 1;
    EXPECT_EQ(play().getContinueCommodityId(), 202);
    play().continueCount = 2;
    EXPECT_EQ(play().getContinueCommodityId(), 201);

    play().isTrialStage = true;
    play().nextContinueMove = 4;
    EXPECT_EQ(play().getContinueAddMoves(9, false), 6);
    play().isTrialStage = false;
    loadTables("");
    EXPECT_THROW(play().getContinueAddMoves(0, false), std::out_of_range);
}

TEST_F(StageInPlay, IdleOddsAndPreStageItems) {
    StageInfo::getInstance()->setUseBeforeItem({311, 304, 304});
    start(1);
    for (int i = 0; i < 14; ++i) play().registTap();
    EXPECT_EQ(play().getWaitParam(), 400);  // 6 taps left
    play().registTap();
    EXPECT_EQ(play().getResidualTapCountLog(), 5);
    EXPECT_EQ(play().getWaitParam(), 30);
    for (auto& entry : play().missionResidualCounts) entry.second = 0;
    EXPECT_EQ(play().getWaitParam(), 400);  // cleared: the stage's own odds

    EXPECT_TRUE(play().usePowerDrink());
    EXPECT_FALSE(play().useRainbow());
    EXPECT_TRUE(play().useMovePlus3());
    EXPECT_EQ(play().usePowerDrinkCount(), 1);
    EXPECT_EQ(play().useMovePlus3Count(), 2);
    EXPECT_EQ(play().useBeforeItemCount(303, 313), 0);
}

TEST_F(StageInPlay, ScoreAndCoinsAreLoggedAndDigested) {
    start(1);
    play().setKeepData("k9");
    play().registTap();
    play().addScore(200);
    play().addSkillCoin(30);
    play().registTap();
    EXPECT_EQ(play().addScore(50), 250);
    play().addGimmickCoin(7);
    const auto& steps = GameLogData::getInstance()->eachTurnResultList;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1]->coin, 30);
    EXPECT_EQ(steps[2]->index, 2);
    EXPECT_EQ(steps[2]->totalCoin, 30);
    EXPECT_EQ(steps[3]->totalCoin, 37);
    EXPECT_EQ(steps[3]->totalScore, 250);
    // md5 of "250307021k9" and of "250307020k9", worked out apart from the game.
    EXPECT_EQ(play().getMatchString(GameData::CLEARED), "8e85533168b0ec6ae516d4ad5a2d1e1f");
    EXPECT_EQ(play().getMatchString(GameData::FAILED), "64d050194f986c363b245e8f22107714");
}

class StageResultBook : public StageInPlay {
protected:
    void SetUp() override {
        StageInPlay::SetUp();
        previous_ = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(dir_.path());
        engine::UserDefault::destroyInstance();
        PlayerAnalytics::setLastEventReason("test");
        saved_ = PlayerAnalytics::setOutlets(
            {nullptr, [this](const std::string& name, int value) { properties[name] = value; },
             [this](const std::string& key, const std::string& value) { published.push_back(key + "=" + value); }});
    }
    void TearDown() override {
        PlayerAnalytics::setOutlets(std::move(saved_));
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance().setWritablePath(previous_);
        StageInPlay::TearDown();
    }
    // Plays a stage through to the accepted result.
    static int finish(int stageId, int score) {
        start(stageId);
        play().score = score;
        return GameManager::getInstance()->updatePlayStageResult();
    }

    std::map<std::string, int> properties;
    std::vector<std::string> published;

private:
    testing_support::TempDir dir_;
    std::string previous_;
    PlayerAnalytics::Outlets saved_;
};

TEST_F(StageResultBook, CodesOfTheResultDialog) {
    EXPECT_EQ(finish(1, 0), StageResult::FIRST_CLEAR_NEWEST);
    EXPECT_EQ(player().getPlayerStageData(1)->star, 1);  // a clear with no star keeps one
    EXPECT_EQ(properties["current_dungeon"], 1);
    EXPECT_EQ(finish(2, 0), StageResult::FIRST_CLEAR_NEWEST);
    EXPECT_EQ(finish(3, 25), StageResult::FIRST_CLEAR_MAP_END);
    EXPECT_EQ(player().getPlayerStageData(3)->star, 2);

    player().getPlayerStageData(1)->continueCount = 4;
    EXPECT_EQ(finish(1, 150), StageResult::REPLAYED);
    EXPECT_EQ(finish(1, 50), StageResult::REPLAYED);
    const PlayerStageData* record = player().getPlayerStageData(1);
    EXPECT_EQ(record->score, 150);
    EXPECT_EQ(record->star, 1);
    EXPECT_EQ(record->continueCount, 0);

    // A first clear behind the newest one.
    player().getPlayerStageData(2)->star = 0;
    EXPECT_EQ(finish(2, 0), StageResult::FIRST_CLEAR);

    play().isTrialStage = true;
    EXPECT_EQ(finish(1, 999), StageResult::TRIAL);
    play().isTrialStage = false;
    play().lastMapType = MapInfo::DOJO;
    EXPECT_EQ(finish(4, 999), StageResult::DOJO);
    EXPECT_EQ(player().getPlayerStageData(1)->score, 150);

    play().lastMapType = MapInfo::NORMAL;
    play().lastNormalStageId = 4;
    EXPECT_EQ(manager->updatePlayStageResult(), StageResult::NO_RECORD);
}
