// The play log: item uses from the chosen items, running move totals, details appended to the last move, the
// hand bell's moves and the deleted-gimmick counts.
#include "Data/Info/GameLogData.h"

#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"

namespace {

// The log, the chosen items and the player data are shared singletons, so each test starts from a
// fresh log and leaves all three emptied.
class GameLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The items are chosen before initLog(), which fills the item uses from them.
        StageInfo::getInstance()->setUseBeforeItem({301, 304, 304});
        log.initLog();
    }
    void TearDown() override {
        // The choice is emptied first. In the other order initLog() would carry the items into the
        // next test.
        StageInfo::getInstance()->setUseBeforeItem({});
        log.initLog();
        GameManager::getInstance()->clearMyPlayerData();
    }
    static std::unique_ptr<DeleteLogInMove> move(int moveScore) {
        auto record = std::make_unique<DeleteLogInMove>();
        record->gimmickId = 1;
        record->moveScore = moveScore;
        return record;
    }
    // A reference to the shared log, not a copy: changes made here are seen by every user of the
    // singleton.
    GameLogData& log = *GameLogData::getInstance();
};

}  // namespace

TEST_F(GameLog, StartsFromTheChosenItems) {
    EXPECT_EQ(log.itemUseLog, (std::map<int, int>{{301, 1}, {304, 2}}));
    log.addItemUseLog(401);
    log.addDeleteGimmick(1, 5);
    log.addEachTurnResult(1, 2, 3, 4, 5);
    // The added use of 401 goes, while the chosen items are counted again from StageInfo.
    log.initLog();
    EXPECT_EQ(log.itemUseLog.count(401), 0u);
    EXPECT_TRUE(log.deleteGimmickList.empty());
    EXPECT_TRUE(log.eachTurnResultList.empty());
}

TEST_F(GameLog, MoveTotalsRunOnAndDetailsJoinTheLastMove) {
    log.addJuicerGoalLog(30, 500);  // no move yet: one is made
    ASSERT_EQ(log.deleteLogList.size(), 1u);
    EXPECT_EQ(log.deleteLogList[0]->gimmickId, -1);
    EXPECT_EQ(log.deleteLogList[0]->detailCount, 1);
    EXPECT_EQ(log.deleteLogList[0]->moveScore, 30);
    EXPECT_EQ(log.deleteLogList[0]->totalScore, 30);
    // Goal points raise the move's score and the running total but leave deleteScore alone.
    EXPECT_EQ(log.deleteLogList[0]->deleteScore, 0);

    auto first = move(100);
    log.addDeleteLogInMove(first);
    // The log takes ownership through the reference, which leaves the caller's pointer null.
    EXPECT_EQ(first, nullptr);
    auto second = move(50);
    log.addDeleteLogInMove(second);
    // The move made for the goal sits at index 0 and counts in the total: 30 + 100 + 50 = 180.
    EXPECT_EQ(log.deleteLogList[2]->totalScore, 180);

    GameManager::getInstance()->getMyPlayerData()->scoreUpMipoId = 7;
    log.addMipottoMipoGoalLog(7, 10, 60);
    const DeleteLogInMove& last = *log.deleteLogList.back();
    // The goal's 10 points join the last move: 50 + 10 = 60 for the move and 180 + 10 = 190 in
    // total.
    EXPECT_EQ(last.moveScore, 60);
    EXPECT_EQ(last.totalScore, 190);
    ASSERT_EQ(last.details.size(), 1u);
    EXPECT_TRUE(last.details[0]->isScoreUpMipo);
    EXPECT_EQ(last.details[0]->unitScore, 10);
}

TEST_F(GameLog, HandBellMoves) {
    auto tap = move(40);
    log.addDeleteLogInMove(tap);
    // This turns the last move into a hand bell move, so a move has to be logged beforehand.
    log.modifyLastLogToOneHandbell();
    log.appendOneHandBellLog(1, 5, 20);
    const DeleteLogInMove& bell = *log.deleteLogList.back();
    EXPECT_EQ(bell.gimmickId, GIMMICK_ITEM_HANDBELL);
    EXPECT_EQ(bell.moveScore, 60);
    // Only the 20 points appended by the bell count as deleteScore. The 40 of the tap stay in
    // moveScore, which makes 60.
    EXPECT_EQ(bell.deleteScore, 20);
    EXPECT_EQ(bell.totalScore, 60);

    GameManager::getInstance()->getMyPlayerData()->scoreUpMipoId = 5;
    // Unlike the append above, this opens a move of its own, and its total runs on: 60 + 15 = 75.
    log.addOneHandBellLog(1, 5, true, 15);
    const DeleteLogInMove& single = *log.deleteLogList.back();
    EXPECT_EQ(log.deleteLogList.size(), 2u);
    EXPECT_EQ(single.totalScore, 75);
    EXPECT_EQ(single.baseScore, 15.0f);
    EXPECT_TRUE(single.details[0]->marked);
    EXPECT_TRUE(single.details[0]->isScoreUpMipo);
    log.addOneHandBellLog(2, 5, false, 1);  // only plain pieces (gimmick 1) count as the score-up piece
    EXPECT_FALSE(log.deleteLogList.back()->details[0]->isScoreUpMipo);
}

// The key is the pair of gimmick and piece: three deletions of 1 and 5 share an entry, and piece 6
// opens a second one behind it.
TEST_F(GameLog, DeletedGimmicksCountPerKindAndPiece) {
    for (int i = 0; i < 3; ++i) log.addDeleteGimmick(1, 5);
    log.addDeleteGimmick(1, 6);
    ASSERT_EQ(log.deleteGimmickList.size(), 2u);
    EXPECT_EQ(log.deleteGimmickList[0]->count, 3);
    EXPECT_EQ(log.deleteGimmickList[1]->mipoId, 6);
    EXPECT_EQ(log.deleteGimmickList[1]->count, 1);
}
