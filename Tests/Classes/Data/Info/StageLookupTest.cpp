// The normal stage lookups: set rows by phase and filter, gimmick lists with boxes and bosses, rule changes,
// map ends, item switches, reward events and reward totals.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Clock.h"

namespace {

using testing_support::loadTables;

// Runs the lookups on three stages over two maps. StageInfo, GameManager and the clock are shared
// by the whole process, so what a test changes there has to be undone.
class StageLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // The reward event test checks times to the exact unit, so the clock must not run on by
        // itself.
        engine::Clock::useSteppedTime(0);
        // Phase 1 and phase 2 rows of stage 1 are mixed on purpose, and its two rule changes share
        // the same pair of indices, so both filtering and the choice between duplicates can be
        // seen.
        loadTables(R"("MastStage": [{"stageId": 1, "mapId": 1, "itemHandbell": 1}, {"stageId": 2, "mapId": 1,
                "itemSnowtamb": 1, "itemXylophone": 2}, {"stageId": 3, "mapId": 2}],
            "MastStageSet": [{"stageId": 1, "gimmickId": 0, "phase": 1}, {"stageId": 1, "gimmickId": 221, "value": 1001,
                "phase": 1}, {"stageId": 1, "gimmickId": 0, "phase": 2}, {"stageId": 1, "gimmickId": 230, "value": 5,
                "phase": 1}, {"stageId": 2, "gimmickId": 222, "value": 0, "bossId": 7, "phase": 2}],
            "MastBossAddGimmick": [{"bossId": 7, "seq": 1, "gimmickId": 225, "value": 40},
                {"bossId": 7, "seq": 2, "gimmickId": 50, "value": 60}],
            "MastStageSetWall": [{"stageId": 2, "gimmickId": 300, "phase": 1}, {"stageId": 2, "gimmickId": 301,
                "phase": 2}],
            "MastStageAddGimmick": [{"stageId": 2, "gimmickId": 229, "value": 77}],
            "MastStageMission": [{"stageId": 2, "gimmickId": 99999}, {"stageId": 1, "gimmickId": 12}],
            "MastStageRuleChange": [{"stageId": 1, "leftIndex": 3, "rightIndex": 4, "ruleChangeId": 1},
                {"stageId": 1, "leftIndex": 3, "rightIndex": 4, "ruleChangeId": 2}])");
    }
    void TearDown() override {
        loadTables("");
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    // Reward events, reward totals and the friend ranking are kept in this one object, so the
    // tests that fill them clear them as well.
    StageInfo& stages = *StageInfo::getInstance();
};

// Keeps the order and any duplicates of the rows, so a comparison also checks the order in which
// they come back.
std::vector<int> gimmicks(const std::vector<StageSetMast*>& rows) {
    std::vector<int> ids;
    ids.reserve(rows.size());
    for (const StageSetMast* row : rows) ids.push_back(row->gimmickId);
    return ids;
}

}  // namespace

TEST_F(StageLookup, SetRowsByPhaseAndFilter) {
    // The phase 2 row between 221 and 230 is left out and the rest keep their table order.
    EXPECT_EQ(gimmicks(stages.getStageSetMast(1, 1)), (std::vector<int>{0, 221, 230}));
    EXPECT_EQ(gimmicks(stages.getStageSetMast(1, 2)), (std::vector<int>{0}));
    // Stage 2 has set rows in phase 2 only and stage 9 has none; both give an empty list.
    EXPECT_TRUE(stages.getStageSetMast(2, 1).empty());
    EXPECT_TRUE(stages.getStageSetMast(9, 1).empty());
    // Stage 1 has two rows of gimmick 0, one in each phase, yet only one is returned.
    EXPECT_EQ(stages.getStageSetEmptyMast(1).size(), 1u);
    // The filter works on top of the phase: of 0, 221 and 230 only 230 is above 225.
    EXPECT_EQ(gimmicks(stages.getStageSetMast(1, 1, [](int id) { return id > 225; })), (std::vector<int>{230}));
    ASSERT_EQ(stages.getStageWallInitMast(2).size(), 1u);
    EXPECT_EQ(stages.getStageWallInitMast(2)[0]->gimmickId, 300);
}

TEST_F(StageLookup, GimmickListOpensBoxesAndBosses) {
    // The list is a set over both phases, so the two rows of gimmick 0 give one entry. Box 221
    // adds its content 1001, while 230 is not opened and its value 5 stays out.
    EXPECT_EQ(stages.getGimmickIdList(1), (std::set<int>{0, 221, 230, 1001}));
    // The boss's box 225 holds 40; 50 is no box, so 60 stays out; the refill box 229 holds 77; phase-2 walls add
    // nothing.
    EXPECT_EQ(stages.getGimmickIdList(2), (std::set<int>{40, 50, 222, 225, 229, 300, 77}));
    EXPECT_TRUE(stages.getGimmickIdList(9).empty());
}

TEST_F(StageLookup, MissionsRuleChangesMapsAndItems) {
    EXPECT_TRUE(stages.hasBossMission(2));
    EXPECT_FALSE(stages.hasBossMission(1));
    EXPECT_FALSE(stages.hasBossMission(9));
    ASSERT_NE(stages.getStageRuleChangeMast(1, 3, 4), nullptr);
    // Two rows match stage 1 with indices 3 and 4; the first in the table wins.
    EXPECT_EQ(stages.getStageRuleChangeMast(1, 3, 4)->ruleChangeId, 1);
    // Left and right are not interchangeable: 4 and 3 find nothing.
    EXPECT_EQ(stages.getStageRuleChangeMast(1, 4, 3), nullptr);
    EXPECT_EQ(stages.getStageRuleChangeMast(2, 3, 4), nullptr);
    EXPECT_FALSE(stages.isLastStageAtSameMap(1));
    // Stage 2 ends map 1 because stage 3 lies on map 2, and stage 3 ends its map with no stage
    // after it.
    EXPECT_TRUE(stages.isLastStageAtSameMap(2));
    EXPECT_TRUE(stages.isLastStageAtSameMap(3));
    // A type is usable when its column in the stage row is not zero, so type 3 counts on stage 2
    // with the value 2. A column left out of the row reads as unusable, as does type 0.
    struct Case {
        int stage, type;
        bool usable;
    } cases[] = {{1, 1, true}, {1, 2, false}, {2, 2, true}, {2, 3, true}, {2, 4, false}, {1, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(stages.isPuzzleItemUsable(c.stage, c.type), c.usable) << c.stage << c.type;
}

TEST_F(StageLookup, RewardEventsIncludeBothEndsAndTakeTheLowestSeq) {
    GameManager::getInstance()->setServerTime(5000);
    stages.clearStageRewardEventDataMap();
    stages.addStageRewardEventData(9, 1000, 5000, 1, 511, 2);
    stages.addStageRewardEventData(4, 6000, 9000, 1, 511, 3);
    // Event 9 ends at 5000, which is the current time, and still counts; event 4 has not begun.
    ASSERT_NE(stages.getValidStageRewardEventData(), nullptr);
    EXPECT_EQ(stages.getValidStageRewardEventData()->getStageRewardEventSeq(), 9);
    // Event 4 now begins at 5000, so both events are valid at that moment and the lower seq, 4, is
    // chosen with its new times count of 3.
    stages.addStageRewardEventData(4, 5000, 9000, 2, 512, 3);  // same seq: updated in place
    EXPECT_EQ(stages.stageRewardEventDataMap.size(), 2u);
    EXPECT_EQ(stages.getValidStageRewardEventData()->getTimesCount(), 3);
    // One past the end of event 4, and long past that of event 9.
    GameManager::getInstance()->setServerTime(9001);
    EXPECT_EQ(stages.getValidStageRewardEventData(), nullptr);
    stages.clearStageRewardEventDataMap();
}

TEST_F(StageLookup, RewardTotalsAddUpAndAreReplacedPerResult) {
    stages.clearStageRewardList();
    stages.addStageReward(511, 10);
    stages.addStageReward(511, 5);
    stages.addStageReward(101, 1);
    EXPECT_EQ(stages.stageRewardList, (std::map<int, int>{{101, 1}, {511, 15}}));
    // Amounts of one id add up until the list is cleared, so without this call the next result
    // would still contain 511 and 101.
    stages.clearStageRewardList();
    stages.addStageReward(512, 2);
    EXPECT_EQ(stages.stageRewardList, (std::map<int, int>{{512, 2}}));
    stages.clearStageRewardList();
}

TEST_F(StageLookup, ARemovedFriendLeavesTheRankingWithoutAGap) {
    // Reads id and rank together, so one comparison checks both the order and the renumbering.
    auto ranking = [this] {
        std::vector<std::pair<std::string, int>> rows;
        for (const auto& row : stages.friendRankingList) rows.emplace_back(row->getPlayerId(), row->getRank());
        return rows;
    };
    stages.cleaFriendRankingList();
    for (auto [id, rank] : {std::pair{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}) stages.addFriendRanking(id, 100, rank);
    // With rank 2 gone, c moves from 3 to 2 and d from 4 to 3, while a stays at 1.
    stages.deleteFriendRankingData("b");
    EXPECT_EQ(ranking(), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 2}, {"d", 3}}));
    // An unknown id must not shift any rank.
    stages.deleteFriendRankingData("nobody");
    EXPECT_EQ(ranking(), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 2}, {"d", 3}}));
    stages.cleaFriendRankingList();
}
