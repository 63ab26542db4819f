// The stage rule: missions kept by the great flag, piece ids for kept missions only, star thresholds of normal
// and boss stages, the idle-motion odds and the mission matching tables.
#include "Data/Info/GameRule.h"

#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"

namespace {

using testing_support::loadTables;

// Stage 1 is a normal stage with four missions and stage 2 a boss stage with one boss in each of
// two phases. The rule is built from these rows and from the player's records.
class StageRule : public ::testing::Test {
protected:
    void SetUp() override {
        loadTables(R"("MastStage": [{"stageId": 1, "mapId": 1, "stageNumber": 6, "moveCount": 25, "turnMode": 1,
                "starScore1": 10, "starScore2": 20, "starScore3": 30, "starScore4": 40},
                {"stageId": 2, "mapId": 1, "stageNumber": 14, "moveCount": 30}],
            "MastStageMission": [{"stageId": 1, "gimmickId": 1, "count": 5, "phase": 1},
                {"stageId": 1, "gimmickId": 10002, "count": 2, "phase": 1},
                {"stageId": 1, "gimmickId": 1, "count": 4, "phase": 1},
                {"stageId": 1, "gimmickId": 1, "count": 3, "phase": 1},
                {"stageId": 2, "gimmickId": 99999, "bossId": 7, "phase": 1},
                {"stageId": 2, "gimmickId": 99999, "bossId": 8, "phase": 2}],
            "MastBoss": [{"bossId": 7, "hitPoint": 500}, {"bossId": 8, "hitPoint": 700}])");
        GameManager::getInstance()->clearMyPlayerData();
    }
    void TearDown() override {
        GameManager::getInstance()->clearMyPlayerData();
        loadTables("");
    }
    // Both loaded stages get a record, which qualifies the player for the great flag. The rule
    // reads the records in setGameRule(), so it has to be set again after this call.
    static void flagEveryStage() {
        PlayerData* player = GameManager::getInstance()->getMyPlayerData();
        player->addPlayerStageData(1, 50, 3, 0);
        player->addPlayerStageData(2, 50, 4, 0);
    }
    GameRule rule;
};

}  // namespace

TEST_F(StageRule, NormalStageThresholdsAndPieceIds) {
    rule.setGameRule(1, {5, 7, 9}, {});
    // The row holds four scores, but the fourth, 40, is left out while the stages are not flagged.
    EXPECT_EQ(rule.getStarScoreList(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(rule.getWaitParam(), 900);
    EXPECT_EQ(rule.getTapCount(), 25);
    EXPECT_EQ(rule.turnMode, 1);
    ASSERT_EQ(rule.getMissionList().size(), 4u);
    EXPECT_EQ(rule.getMissionList()[1]->mipoId, 7);  // the line mission takes a piece id too
    EXPECT_EQ(rule.getMissionList()[3]->mipoId, 0);  // the list ran out

    flagEveryStage();
    // The same stage now plays for the great flag, and the threshold of 40 joins the list.
    rule.setGameRule(1, {5, 7}, {});
    EXPECT_EQ(rule.getStarScoreList(), (std::vector<int>{10, 20, 30, 40}));
    // The records still qualify, so the third switch alone brings the list back from four
    // thresholds to three.
    rule.setGameRule(1, {5, 7}, {false, false, true});  // the dojo never plays for the great flag
    EXPECT_EQ(rule.getStarScoreList().size(), 3u);
    EXPECT_THROW(rule.setGameRule(9, {}, {}), std::out_of_range);
}

TEST_F(StageRule, BossStagesKeepTheirLaterPhaseOnlyForTheGreatFlag) {
    rule.setGameRule(2, {11, 12}, {});
    ASSERT_EQ(rule.getMissionList().size(), 1u);  // boss phase 2 dropped
    // Piece ids are dealt to the missions that remain, in order.
    EXPECT_EQ(rule.getMissionList()[0]->mipoId, 11);
    // A boss stage repeats the summed hit points of its kept bosses as every threshold: 500 for
    // the first boss, and 500 + 700 = 1200 once both are kept.
    EXPECT_EQ(rule.getStarScoreList(), (std::vector<int>(3, 500)));
    EXPECT_EQ(rule.getWaitParam(), 300);
    EXPECT_TRUE(rule.hasBossMission());

    flagEveryStage();
    rule.setGameRule(2, {11, 12}, {});
    ASSERT_EQ(rule.getMissionList().size(), 2u);
    // The second id, unused before, now reaches the mission of phase 2.
    EXPECT_EQ(rule.getMissionList()[1]->mipoId, 12);
    EXPECT_EQ(rule.getStarScoreList(), (std::vector<int>(4, 1200)));
}

TEST_F(StageRule, MissionMatching) {
    rule.setGameRule(1, {5, 7, 9, 3}, {});
    // The mission is stored with gimmick 10002 and piece 7, yet 10003 with piece 0 finds it: for
    // line pieces neither has to be equal.
    EXPECT_EQ(rule.getMissionData(10003, 0, 1), rule.getMissionList()[1].get());
    // The mission belongs to phase 1, so passing phase 0 does not narrow the search.
    EXPECT_EQ(rule.getMissionData(1, 9, 0), rule.getMissionList()[2].get());
    EXPECT_EQ(rule.getMissionData(1, 4, 1), nullptr);
    // Gimmick 40002 is matched to the plain piece mission through its piece, here 3 at position 3.
    EXPECT_EQ(rule.getMissionIndex(40002, 3), 3);
    EXPECT_EQ(rule.getMissionIndex(10003, 0), 1);
    // No match gives -1, which callers have to check before using it as a position.
    EXPECT_EQ(rule.getMissionIndex(11, 5), -1);
    EXPECT_FALSE(rule.hasMipottoMipoType());

    flagEveryStage();
    // Without the flagged records phase 2 would be dropped, and the lookup below would have no
    // second boss to find.
    rule.setGameRule(2, {}, {});
    EXPECT_EQ(rule.getMissionData(99999, -1, 2), rule.getMissionList()[1].get());
    EXPECT_EQ(rule.getMissionData(99999, -1, 3), nullptr);
    EXPECT_EQ(rule.getMissionIndex(99999, 0), 0);
    // clear() empties the missions but keeps the number of taps.
    rule.clear();
    EXPECT_TRUE(rule.getMissionList().empty());
    EXPECT_EQ(rule.getTapCount(), 30);
}
