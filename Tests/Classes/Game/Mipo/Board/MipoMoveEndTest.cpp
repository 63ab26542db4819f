// The end of a move when a refill inside it finishes the stage: the refill that finishes off the boss lets it leave,
// refills behind it and runs the completion that the move's caller (an item or a skill) handed in exactly once;
// the refill after the walls switch can clear the stage, which then ends once, as a clear; a tap or a turn while a
// deletion still goes off starts no second move, nor does one while the pieces fall; a deletion whose one group
// reports at once ends the move once; the refill waits for the goal's reception of a walking piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Classes/Game/Mipo/BoardPicture.h"
#include "Core/EventManager.h"
#include "Data/Mast/StageSetMast.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"

namespace {

using boardtest::Stage;
using boardtest::TWO_PAIRS;

// The boss stands on the four empty cells; the pair at the bottom is far from it.
const char* const BOSS_AND_PAIR = R"(
    1 2 3 4 5
    2 - - 5 1
    3 - - 1 2
    4 5 1 2 3
    5 1 2 4 4
)";

class MoveEnd : public boardtest::BoardScreen {
protected:
    // A 5 x 5 board of one lotted kind, so that the refill brings no new group.
    void buildPairs(const char* picture, int moves = Stage().moves) {
        Stage stage;
        stage.boardId = 1;
        stage.moves = moves;
        stage.lotted = {7};
        build(stage, picture);
    }

    // After a tap on the top pair, while `running` holds, the window hands the board its waiting status back: the
    // turn switch and a tap on the bottom pair start nothing, the first move ends alone with its one tap, and the
    // next tap afterwards is taken.
    void expectNoSecondMoveWhile(const std::function<bool()>& running, int framesAfter) {
        buildPairs(TWO_PAIRS, 5);
        tapCell(0, 0);
        for (int f = 0; f < 60 * 20 && !running(); ++f) frames(1);
        ASSERT_TRUE(running());

        board->setStatus(MipoMatrix::STATUS_WAIT_TAP);
        EXPECT_FALSE(board->isTurnable());
        Mipo* bottom = board->findMatrix(4, 4)->getMipo();
        tapCell(4, 4);
        EXPECT_EQ(tapsUsed(), 1);
        for (int f = 0; f < 60 * 20 && running(); ++f) frames(1);
        frames(framesAfter);
        EXPECT_EQ(tapsUsed(), 1);
        EXPECT_EQ(board->findMatrix(4, 4)->getMipo(), bottom);
        EXPECT_TRUE(ends.empty());
        EXPECT_TRUE(occupantsOnCells());

        ASSERT_EQ(board->getStatus(), MipoMatrix::STATUS_WAIT_TAP);
        EXPECT_TRUE(board->isTurnable());
        tapCell(4, 4);
        EXPECT_EQ(tapsUsed(), 2);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(occupantsOnCells());
    }

    // Sets off `gimmick`'s deletion, which only hits the cookie at (2, 2), and waits for its one completion;
    // `eachFrame` looks on while it runs.
    void expectOneCompletionLeavingTheCookie(MipoGimmick* gimmick, const std::function<void()>& eachFrame = {}) {
        MipoGimmick* cookie = board->findMatrix(2, 2)->getInnerGimmick();
        ASSERT_NE(cookie, nullptr);
        int completions = 0;
        board->deleteMipoGroup(gimmick, [&] { ++completions; });
        for (int f = 0; f < 60 * 20 && completions == 0; ++f) {
            if (eachFrame) eachFrame();
            frames(1);
        }
        frames(120);  // nothing more may come
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(board->findMatrix(2, 2)->getInnerGimmick(), cookie);
        EXPECT_TRUE(ends.empty());
        EXPECT_TRUE(occupantsOnCells());
    }
};

TEST_F(MoveEnd, ABossDefeatedDuringTheRefillKeepsTheWaitingCompletion) {
    Stage stage;
    stage.boardId = 1;
    stage.lotted = {7};
    stage.tables += R"(, "MastBoss": [{"bossId": 1, "resourceId": 0, "hitPoint": 1000, "moveFreq": 3}])";
    build(stage, BOSS_AND_PAIR);
    StageSetMast bossRow;
    bossRow.gimmickId = 99999;
    bossRow.bossId = 1;
    bossRow.initialLeftIndex = 1;
    bossRow.initialRightIndex = 1;
    board->stageSet({&bossRow}, [] {});
    frames(60);
    ASSERT_TRUE(board->existBoss());
    EXPECT_EQ(board->findMatrix(2, 2)->getBoss(), board->getBoss());

    int completions = 0;
    board->deleteMipoGroup(board->findMatrix(4, 4)->getMipo(), [&] { ++completions; });
    board->getBoss()->setHitPoint(0);  // as a juicer's bonus leaves it at the refill's end
    for (int f = 0; f < 60 * 20 && !(completions > 0 && !board->existBoss()); ++f) frames(1);
    frames(120);  // nothing more may come
    EXPECT_FALSE(board->existBoss());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(ends.empty());
    for (MipoCell* cell : board->getCellList()) EXPECT_TRUE(cell->getMipo()) << board_stage::tokenOf(cell);
    EXPECT_TRUE(occupantsOnCells());
}

// The stage window can hand the board its waiting status back while a deletion still goes off; a tap then starts
// no second move: the first one ends alone, costs its one tap, and every occupant stands on its cell.
TEST_F(MoveEnd, ATapWhileTheDeletionStillGoesOffStartsNoSecondMove) {
    expectNoSecondMoveWhile([this] { return board->getDeleteGroupInfoManager()->getMainInfo().getLevelCount() > 0; },
                            60 * 5);
}

// A cookie needs fifteen hits, so a deletion of it alone only hits it and its group reports at once: the move
// runs on to its end from inside the deletion's walk over its entries, which clears the records being walked.
TEST_F(MoveEnd, ADeletionThatOnlyHitsACookieEndsOnceAndLeavesTheCookie) {
    buildPairs(R"(
        1 2 3 4 5
        2 g1101 - 5 1
        3 - - 1 2
        4 5 1 2 3
        5 1 2 4 4
    )");
    MipoGimmick* cookie = board->findMatrix(1, 1)->getInnerGimmick();
    ASSERT_NE(cookie, nullptr);
    ASSERT_EQ(board->findMatrix(2, 2)->getInnerGimmick(), cookie);
    expectOneCompletionLeavingTheCookie(cookie);
    EXPECT_EQ(board->getDeleteGroupInfoManager()->getMainInfo().getLevelCount(), 0);
}

// A popcorn among holes and empty cells throws its kernels at the one cookie, which only takes the hits: each
// kernel's deletion reports at once, and the last one ends the popcorn and with it the move, from inside the walk over
// the kernel's own records, which the move's end clears.
TEST_F(MoveEnd, APopcornWhoseLastKernelOnlyHitsACookieEndsTheMoveOnce) {
    buildPairs(R"(
        g1001 # # # #
        # g1101 - # #
        # - - # #
        - - - - -
        - - - - -
    )");
    MipoGimmick* popcorn = board->findMatrix(0, 0)->getInnerGimmick();
    ASSERT_NE(popcorn, nullptr);
    size_t kernels = 0;
    expectOneCompletionLeavingTheCookie(
        popcorn, [&] { kernels = std::max(kernels, board->getDeleteGroupInfoManager()->getExtraInfos().size()); });
    EXPECT_EQ(kernels, 3u);
    EXPECT_TRUE(board->getDeleteGroupInfoManager()->getExtraInfos().empty());
}

// The walking piece waits under the goal behind a raised wall; the pair at the bottom is the stage's only move.
const char* const WALKER_BEHIND_A_WALL = R"(
    - - 2 3 4
    2 3 4 5 6
    3 4 5 6 2
    4 5 6 2 3
    5 6 2 1 1
)";

TEST_F(MoveEnd, AClearFromTheRefillAfterTheWallsSwitchEndsTheStageOnceAsAClear) {
    Stage stage;
    stage.boardId = 1;
    stage.moves = 1;
    stage.lotted = {2, 3, 4, 5, 6};
    stage.missions = R"({"stageId": 1, "stageMissionId": 1, "gimmickId": 11, "mipoId": 0, "bossId": 0,
                         "count": 1, "phase": 1})";
    build(stage, WALKER_BEHIND_A_WALL);
    GameData* game = GameManager::getInstance()->getGameData();
    board->addMipo(board->findMatrix(0, 1), 11, game->rule.getMissionList().front()->mipoId);
    wall(0, 0, 0, 1, 152);
    ASSERT_FALSE(board->findMatrix(0, 0)->isNeighboring(board->findMatrix(0, 1)));

    tapCell(4, 3);
    // The header reports the phase done while the walking piece is on its way.
    EventManager::dispatch("event_PuzzleHeaderMissionPhaseOK");
    for (int f = 0; f < 60 * 30 && ends.empty(); ++f) frames(1);
    frames(60 * 10);  // nothing more may come
    EXPECT_TRUE(game->checkGameClear());
    EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_CLEARED);
    EXPECT_EQ(ends, std::vector<EResultCode>{RESULT_STAGE_CLEAR});
}

// The same pairs; the second tap comes while the first move's pieces still fall into place.
TEST_F(MoveEnd, ATapWhileThePiecesFallStartsNoSecondMove) {
    // The deletion is over by then; the tap comes during the refill alone.
    expectNoSecondMoveWhile(
        [this] {
            return board->isRefilling() && board->getDeleteGroupInfoManager()->getMainInfo().getLevelCount() == 0;
        },
        60 * 2);
}

// The goal stands at the top corner, empty; the walking piece waits next to it.
const char* const WALKER_NEXT_TO_THE_GOAL = R"(
    - - 2 3 4
    2 3 4 5 6
    3 4 5 6 2
    4 5 6 2 3
    5 6 2 3 4
)";

// A walking piece that reaches the goal: the refill goes on only once the goal has received it; after the last
// walking mission the goal plays its whole reception and only then leaves.
TEST_F(MoveEnd, TheRefillWaitsForTheGoalsReception) {
    for (const int walkers : {2, 1}) {
        SCOPED_TRACE(walkers);
        Stage stage;
        stage.boardId = 1;
        stage.lotted = {2, 3, 4, 5, 6};
        stage.missions = R"({"stageId": 1, "stageMissionId": 1, "gimmickId": 11, "mipoId": 0, "bossId": 0, "count": )" +
                         std::to_string(walkers) + R"(, "phase": 1})";
        build(stage, WALKER_NEXT_TO_THE_GOAL);
        GameData* game = GameManager::getInstance()->getGameData();
        board->addMipo(board->findMatrix(0, 1), 11, game->rule.getMissionList().front()->mipoId);
        engine::RefPtr<engine::AnimePlayer> goal(dynamic_cast<engine::AnimePlayer*>(board->getGoalSprite()));
        ASSERT_TRUE(goal);
        auto motion = [&] { return goal->getPackName() + "/" + goal->getMotionName(); };

        bool done = false;
        int receiving = 0;
        bool ascended = false;
        board->mipoFill([&] { done = true; });
        for (int f = 0; f < 60 * 20 && !done; ++f) {
            frames(1);
            if (motion() == "gi_00001_goal/goal_1") ++receiving;
            if (motion() == "gi_00001_goal_out/goal_out") ascended = true;
        }
        ASSERT_TRUE(done);
        EXPECT_GE(receiving, 15) << "the reception was cut short";
        if (walkers == 2) {
            EXPECT_EQ(motion(), "gi_00001_wait/wait_1");
            EXPECT_NE(board->getGoalSprite(), nullptr);
        } else {
            EXPECT_TRUE(ascended);
            EXPECT_EQ(board->getGoalSprite(), nullptr);
        }
        EXPECT_TRUE(occupantsOnCells());
        board->removeFromParent();
    }
}

}  // namespace
