// Rule changes: each level fires once per play, ordered cell rows wait for the first of their level, phase ends
// fire their level, and a ranking fest looks its cells up in the event tables but its rows in the normal ones.
#include "Data/Info/RuleChangeInfo.h"

#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/StageInfo.h"

namespace {

using testing_support::loadTables;

class RuleChange : public ::testing::Test {
protected:
    void SetUp() override {
        loadTables(R"("MastStageRuleChange": [
            {"stageId": 8, "leftIndex": 1, "rightIndex": 1, "ruleChangeType": 0, "ruleChangeId": 1, "ruleChangeLevel": 1},
            {"stageId": 8, "leftIndex": 2, "rightIndex": 2, "ruleChangeType": 1, "ruleChangeId": 1, "ruleChangeLevel": 1},
            {"stageId": 8, "leftIndex": 3, "rightIndex": 3, "ruleChangeType": 2, "ruleChangeId": 2, "ruleChangeLevel": 2},
            {"stageId": 8, "leftIndex": 4, "rightIndex": 4, "ruleChangeType": 2, "ruleChangeId": 3, "ruleChangeLevel": 2},
            {"stageId": 8, "ruleChangeType": 3, "ruleChangeId": 1, "ruleChangeLevel": 5},
            {"stageId": 8, "leftIndex": 6, "rightIndex": 6, "ruleChangeType": 7, "ruleChangeId": 1, "ruleChangeLevel": 9}],
            "MastEventStageRuleChange": [
            {"eventStageId": 9, "leftIndex": 1, "rightIndex": 1, "ruleChangeType": 0, "ruleChangeId": 1, "ruleChangeLevel": 1},
            {"eventStageId": 9, "ruleChangeType": 3, "ruleChangeId": 1, "ruleChangeLevel": 1}])");
        rules.setPlayMapSource([this] { return map; });
        stages.initPrepareData(0);
        stages.setLottedMipoId({11, 12, 13, 14, 15, 16, 17, 18});
        stages.constructAddMipoIdsAtTap(2 - stages.getMipoNum());
    }
    void TearDown() override {
        rules.setPlayMapSource(nullptr);
        rules.gameStartInit(0);
        stages.initPrepareData(0);
        loadTables("");
    }
    RuleChangeInfo& rules = *RuleChangeInfo::getInstance();
    StageInfo& stages = *StageInfo::getInstance();
    RuleChangeInfo::PlayMap map;
};

}  // namespace

TEST_F(RuleChange, ALevelFiresOncePerPlay) {
    rules.gameStartInit(8);
    rules.checkRuleChangeIndex(1, 1);
    EXPECT_EQ(stages.getMipoNum(), 3);
    rules.checkRuleChangeIndex(2, 2);  // same level from another row
    rules.checkRuleChangeIndex(1, 1);
    rules.checkRuleChangeIndex(6, 6);  // an unknown kind never fires
    rules.checkRuleChangeIndex(7, 7);
    EXPECT_EQ(stages.getMipoNum(), 3);
    EXPECT_EQ(rules.getFiredLevels(), (std::vector<int>{1}));
    rules.gameStartInit(8);
    rules.checkRuleChangeIndex(2, 2);
    EXPECT_EQ(rules.getFiredLevels(), (std::vector<int>{1}));
    EXPECT_EQ(stages.getMipoNum(), 4);
}

TEST_F(RuleChange, OrderedCellRowsWaitForTheFirstOfTheirLevel) {
    rules.gameStartInit(8);
    rules.checkRuleChangeIndex(4, 4);  // B before A: nothing
    EXPECT_TRUE(rules.getFiredLevels().empty());
    rules.checkRuleChangeIndex(3, 3);
    EXPECT_EQ(stages.getMipoNum(), 4);
    rules.checkRuleChangeIndex(4, 4);
    EXPECT_EQ(stages.getMipoNum(), 4);
    EXPECT_EQ(rules.getFiredLevels(), (std::vector<int>{2}));
}

TEST_F(RuleChange, PhaseEndsFireTheirLevel) {
    rules.gameStartInit(8);
    rules.checkRuleChangePhase(4);
    EXPECT_TRUE(rules.getFiredLevels().empty());
    rules.checkRuleChangePhase(5);
    rules.checkRuleChangePhase(5);
    EXPECT_EQ(rules.getFiredLevels(), (std::vector<int>{5}));
    EXPECT_EQ(stages.getMipoNum(), 3);
}

TEST_F(RuleChange, TablesFollowTheMapInPlay) {
    map.eventMap = true;  // an event map: the event tables throughout
    rules.gameStartInit(9);
    rules.checkRuleChangePhase(1);
    EXPECT_EQ(rules.getFiredLevels(), (std::vector<int>{1}));

    map.rankingFest = true;  // a fest: cells in the event tables, rows in the normal ones, which have none for 9
    rules.gameStartInit(9);
    rules.checkRuleChangePhase(1);
    EXPECT_TRUE(rules.getFiredLevels().empty());
    rules.checkRuleChangeIndex(1, 1);
    EXPECT_EQ(rules.getFiredLevels(), (std::vector<int>{1}));

    rules.gameStartInit(8);  // the fest's stage has normal rows, but its cells are looked up in the event tables
    rules.checkRuleChangeIndex(1, 1);
    rules.checkRuleChangePhase(5);
    EXPECT_TRUE(rules.getFiredLevels().empty());
}
