// The end of a move when the refill itself finishes off the boss: the boss leaves, the board refills behind it, and
// the completion that the move's caller (an item or a skill) handed in runs exactly once.
#include <gtest/gtest.h>

#include "Classes/Game/Mipo/BoardPicture.h"
#include "Data/Mast/StageSetMast.h"

namespace {

using boardtest::Stage;

// The boss stands on the four empty cells; the pair at the bottom is far from it.
const char* const BOSS_AND_PAIR = R"(
    1 2 3 4 5
    2 - - 5 1
    3 - - 1 2
    4 5 1 2 3
    5 1 2 4 4
)";

class MoveEnd : public boardtest::BoardScreen {};

TEST_F(MoveEnd, ABossDefeatedDuringTheRefillKeepsTheWaitingCompletion) {
    Stage stage;
    stage.boardId = 1;
    stage.lotted = {7};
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

}  // namespace
