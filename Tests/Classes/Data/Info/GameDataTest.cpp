// The stage in play from its start to its end: the zero record, mission counts and their clears, stars and
// targets, walking-piece hand-outs, continue moves, idle odds and the digest.
#include "Data/Info/GameData.h"

#include <gtest/gtest.h>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "StageInPlay.h"

using testing_support::loadTables;
using testing_support::StageInPlay;

// The leftovers of an earlier play are set by hand first, then start() runs once per kind of map,
// and the checks tell which store got a record.
TEST_F(StageInPlay, StartCreatesTheZeroRecordAndCountsEveryMission) {
    // Both values are non-zero before the start, so the zeros read further down show that start()
    // resets them.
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
    // This overload takes the position of the mission. Two missions give positions 0 and 1, and a
    // position past the end throws instead of reading 0.
    EXPECT_THROW(play().getMissionResidualCount(2), std::out_of_range);

    // A record of the stage gives its star; the dojo keeps none and the trial creates none.
    player().getPlayerStageData(1)->star = 3;
    // The second start keeps the existing record: a fresh zero record would bring the last star
    // back to 0 instead of 3.
    start(1);
    EXPECT_EQ(play().getLastNumStar(), 3);
    play().lastMapType = MapInfo::DOJO;
    start(4);
    EXPECT_EQ(play().getLastDojoStageId(), 4);
    EXPECT_EQ(play().getLastNumStar(), 0);
    EXPECT_EQ(player().getPlayerStageData(4), nullptr);
    // The map type goes back to NORMAL before the trial flag is set, so the absent record of stage
    // 4 is now due to the trial alone and not to the dojo.
    play().lastMapType = MapInfo::NORMAL;
    play().isTrialStage = true;
    start(4);
    EXPECT_EQ(player().getPlayerStageData(4), nullptr);

    // On the event map the zero record goes to the event-stage records.
    play().isTrialStage = false;
    // Stage 1 already has a normal record from the starts above, so only a lookup in
    // EventStageInfo can show where this start wrote.
    play().lastMapType = MapInfo::EVENT;
    start(1);
    EXPECT_EQ(play().getLastEventStageId(), 1);
    EXPECT_NE(EventStageInfo::getInstance()->getPlayerStageData(1), nullptr);
}

// Deletions lower the counts of the matching missions, and the two clear checks read those counts.
// The log is fed by the same decrement calls.
TEST_F(StageInPlay, MissionCountsAndClears) {
    start(1);
    EXPECT_EQ(play().getMissionResidualCount(10003, 0), 1);  // any line piece counts for the line mission
    EXPECT_EQ(play().getMissionResidualCount(1, 0), 2);
    // A piece that matches no mission reads as 0 here, while the lookup by position throws past
    // the end.
    EXPECT_EQ(play().getMissionResidualCount(1, 42), 0);
    play().decrementMipoCount(0);
    play().decrementGimmickCount(10003);
    // The counts now stand at 2 - 1 = 1 and 1 - 1 = 0. One open mission is enough to hold back the
    // phase and the stage.
    EXPECT_FALSE(play().checkGameClear());
    EXPECT_FALSE(play().checkPhaseClear());
    play().decrementMipoCount(0);
    play().decrementMipoCount(0);  // stays at 0
    EXPECT_EQ(play().getMissionResidualCount(0), 0);
    EXPECT_TRUE(play().checkPhaseClear());
    EXPECT_TRUE(play().checkGameClear());
    // The count is raised directly, past the decrement calls. The check above must already have
    // returned true, because it is that result which is remembered.
    play().missionResidualCounts.begin()->second = 1;  // no second count once cleared
    EXPECT_TRUE(play().checkGameClear());
    const auto& deleted = GameLogData::getInstance()->deleteGimmickList;
    ASSERT_EQ(deleted.size(), 2u);  // every deletion is logged, counted or not
    // Three calls for piece 0 met a mission of 2, so the log reads 3 while the remaining count
    // stopped at 0.
    EXPECT_EQ(deleted[0]->count, 3);
    EXPECT_EQ(deleted[1]->gimmickId, 10003);
    // A new start forgets the remembered clear and sets the counts up again.
    start(1);
    EXPECT_FALSE(play().checkGameClear());
}

TEST_F(StageInPlay, BossPhasesAndTargets) {
    // The records have to be there before start(), which settles the great flag and with it the
    // missions and thresholds of the rule.
    player().addPlayerStageData(1, 0, 3, 0);
    player().addPlayerStageData(2, 0, 3, 0);
    player().addPlayerStageData(3, 0, 3, 0);
    start(2);  // every stage flagged: the great flag keeps phase 2
    ASSERT_TRUE(play().isBossMode());
    EXPECT_TRUE(play().getGreadFlagChallenge());
    EXPECT_EQ(play().getTargetScore(), 500);
    // The target of a boss stage follows the current phase: 500 in phase 1 and 700 in phase 2.
    play().missionPhase = 2;
    EXPECT_EQ(play().getTargetScore(), 700);
    play().decrementBossCount(8);
    EXPECT_EQ(play().getMissionResidualCount(0), 1);
    EXPECT_EQ(play().getMissionResidualCount(1), 0);
    // Only the missions of the current phase are looked at. The boss of phase 1 still has a count
    // of 1, yet phase 2 is clear.
    EXPECT_TRUE(play().checkPhaseClear());
    play().missionPhase = 3;
    EXPECT_EQ(play().getTargetScore(), 0);
    EXPECT_TRUE(play().checkPhaseClear());  // a phase without missions
    EXPECT_EQ(play().getStarNum(1199), 0);  // four thresholds of the summed hit points
    // All four thresholds are 500 + 700 = 1200, so the stars jump from 0 to 4 with no value
    // between.
    EXPECT_EQ(play().getStarNum(1200), 4);

    start(1);
    EXPECT_FALSE(play().isBossMode());
    EXPECT_EQ(play().getTargetScore(), 400);  // the great flag's threshold
    // The target reads the flag at the time of the call, so changing the field takes effect
    // without another start.
    play().greadFlagChallenge = false;
    EXPECT_EQ(play().getTargetScore(), 300);
    play().rule.clear();
    // With the rule emptied there is no threshold to return and the call throws, whereas
    // getStarNum() answers 0 in the same state.
    EXPECT_THROW(play().getTargetScore(), std::out_of_range);
}

// The rule is built once with its four thresholds, then the score and the rainbow challenge vary
// per row.
TEST_F(StageInPlay, StarsCountLeadingThresholds) {
    for (int stageId : {1, 2, 3}) player().addPlayerStageData(stageId, 0, 3, 0);
    start(1);
    // Switching the flag off after the start leaves the fourth threshold in the rule, so 400
    // points still give 4 stars below.
    play().greadFlagChallenge = false;
    // The rainbow challenge adds a star only when all four thresholds are reached: 400 points give
    // 5 with it, while 399 stay at 3.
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

// Each request for a gimmick hands out its next mission, and a request with none left gives null
// and raises the debug event.
TEST_F(StageInPlay, WalkingPiecesAreHandedOutInRuleOrder) {
    EventManager listener;
    std::vector<int> missing;
    listener.addListener(GameEvent::DEBUG_NOT_FOUND_MISSION_MIPOTTO,
                         [&](engine::EventCustom* e) { missing.push_back(EventManager::valueOf(e).asInt()); });
    start(3);
    // The hand-outs are compared by address, so they have to be the rule's own entries and not
    // copies.
    const auto& missions = play().rule.getMissionList();
    EXPECT_EQ(play().getNextMipottoMipoTypeMissionData(21), missions[0].get());
    EXPECT_EQ(play().getNextMipottoMipoTypeMissionData(21), missions[1].get());
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(play().getNextMipottoMipoTypeMissionData(21), nullptr);
    // The event fired once, on the third request, and carries the gimmick asked for.
    EXPECT_EQ(missing, (std::vector<int>{21}));
    EXPECT_EQ(play().getNextMipottoMipoTypeMissionData(11), nullptr);

    EXPECT_FALSE(play().checkMipottoMipoTypeClear());
    play().decrementMipottoMipoTypeCount(21, 0);
    play().decrementMipottoMipoTypeCount(21, 0);  // both missions carry piece 0: the first is already done
    EXPECT_FALSE(play().checkMipottoMipoTypeClear());
}

// The offer depends on the continues in the record, on whether the stage was cleared and on the
// continues already used in this play.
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
        // The count is set anew for each row. With 9 recorded continues and no clear, the offer
        // grows from 10 to 13 to 15 as it goes from 0 to 2.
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
    // Two continues are still set, for which the row with 9 and false gives 15. The trial flag
    // alone turns that into 6.
    EXPECT_EQ(play().getContinueAddMoves(9, false), 6);
    // The trial flag is dropped before the tables are emptied, so the call below takes the
    // ordinary path, which throws when its rows are absent.
    play().isTrialStage = false;
    loadTables("");
    EXPECT_THROW(play().getContinueAddMoves(0, false), std::out_of_range);
}

// The idle odds change with the taps left and the open missions. The items chosen before the stage
// are counted one by one.
TEST_F(StageInPlay, IdleOddsAndPreStageItems) {
    StageInfo::getInstance()->setUseBeforeItem({311, 304, 304});
    start(1);
    for (int i = 0; i < 14; ++i) play().registTap();
    EXPECT_EQ(play().getWaitParam(), 400);  // 6 taps left
    // The limit lies between 6 and 5 taps: 20 - 14 = 6 still gives the stage's odds of 400, and
    // the fifteenth tap leaves 5.
    play().registTap();
    EXPECT_EQ(play().getResidualTapCountLog(), 5);
    EXPECT_EQ(play().getWaitParam(), 30);
    // The counts are emptied while 5 taps are left, so the low odds of 30 need an open mission as
    // well as few taps.
    for (auto& entry : play().missionResidualCounts) entry.second = 0;
    EXPECT_EQ(play().getWaitParam(), 400);  // cleared: the stage's own odds

    EXPECT_TRUE(play().usePowerDrink());
    EXPECT_FALSE(play().useRainbow());
    EXPECT_TRUE(play().useMovePlus3());
    EXPECT_EQ(play().usePowerDrinkCount(), 1);
    // Item 304 was chosen twice and counts twice. The yes-or-no call above does not use one up.
    EXPECT_EQ(play().useMovePlus3Count(), 2);
    EXPECT_EQ(play().useBeforeItemCount(303, 313), 0);
}

// Every score or coin gain adds one step to the log, and the digest is made from the final totals.
TEST_F(StageInPlay, ScoreAndCoinsAreLoggedAndDigested) {
    start(1);
    // The keep data ends the text that is digested, so it has to be set before getMatchString() is
    // called.
    play().setKeepData("k9");
    play().registTap();
    play().addScore(200);
    play().addSkillCoin(30);
    play().registTap();
    EXPECT_EQ(play().addScore(50), 250);
    play().addGimmickCoin(7);
    const auto& steps = GameLogData::getInstance()->eachTurnResultList;
    // Two scores and two coin gains make four steps. The taps add none themselves, but a step
    // carries the tap number as its index.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1]->coin, 30);
    EXPECT_EQ(steps[2]->index, 2);
    EXPECT_EQ(steps[2]->totalCoin, 30);
    EXPECT_EQ(steps[3]->totalCoin, 37);
    EXPECT_EQ(steps[3]->totalScore, 250);
    // md5 of "250307021k9" and of "250307020k9", worked out apart from the game.
    EXPECT_EQ(play().getMatchString(GameData::CLEARED), "8e85533168b0ec6ae516d4ad5a2d1e1f");
    // Only the digit before the keep data differs, 1 for CLEARED and 0 for FAILED. Both texts
    // begin with the score 250, the skill coins 30 and the gimmick coins 7, joined without
    // separators.
    EXPECT_EQ(play().getMatchString(GameData::FAILED), "64d050194f986c363b245e8f22107714");
}
