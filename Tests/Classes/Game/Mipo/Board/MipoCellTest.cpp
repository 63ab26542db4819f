/*
 * Checks the geometry of the grid and the ways between its cells: positions, links, distances,
 * walls, and the walks along the flow. Walls and the boss decide whether two touching cells count
 * as neighbours and where a walk ends, so the tests ask from both sides of a barrier. The flow
 * direction comes from the turnedAround flag of the shared GameManager, which the fixture sets
 * back to 0 around each test.
 */
#include "Game/Mipo/Board/MipoCell.h"

#include "Classes/Game/Mipo/Board/CellPicture.h"

namespace celltest {
namespace {

using Cells = CellScreen;

TEST(MipoCellIndexTest, BoardSizesAndPositions) {
    // Cells exist where i and j differ by at most 4. Board 1 is a full 5 by 5 grid; board 5 is 9
    // by 9 less 20 corner cells, which leaves 61.
    const int cellCounts[] = {25, 34, 43, 52, 61};
    for (int board = 1; board <= 5; ++board) {
        CellGrid grid(board);
        EXPECT_EQ(static_cast<int>(grid.cells.size()), cellCounts[board - 1]) << board;
    }
    struct Case {
        int board, i, j;
        float x, y;
    };
    // One step in j moves 79 right and one in i moves 79 left, and both go down 49. On board 5,
    // (4, 0) gives x = -4 * 79 = -316 and y = 385 - 4 * 49 = 189.
    const Case cases[] = {
        {5, 0, 0, 0, 385}, {5, 8, 8, 0, -399}, {5, 4, 0, -316, 189}, {1, 0, 0, 0, 218}, {3, 1, 2, 79, 144}};
    for (const Case& c : cases) {
        engine::Vec2 p = MipoCellIndex::getPosition(c.i, c.j, c.board);
        EXPECT_EQ(p.x, c.x) << c.board << ": " << c.i << "," << c.j;
        EXPECT_EQ(p.y, c.y) << c.board << ": " << c.i << "," << c.j;
    }
}

TEST_F(Cells, LinksDirectionsAndDistances) {
    build(5, "");
    MipoCell* c = at(2, 2);
    EXPECT_EQ(c->getNeighborDirection(at(3, 3)), MipoCell::FRONT);
    EXPECT_EQ(c->getNeighborDirection(at(1, 2)), MipoCell::RIGHT_BACK);
    EXPECT_EQ(c->getNeighborDirection(at(2, 1)), MipoCell::LEFT_BACK);
    // Right and left are links two columns sideways, not neighbours.
    for (MipoCell* side : {c->getRight(), c->getLeft()}) {
        EXPECT_EQ(c->getNeighborDirection(side), MipoCell::NONE);
        EXPECT_FALSE(c->isNeighboring(side));
        EXPECT_EQ(c->getDistance(side), 2);
    }
    // When i and j change in the same direction, a front step covers both, so (4, 3) is max(2, 1)
    // = 2 away. When they change in opposite directions the steps add up, so (4, 0) is 2 + 2 = 4
    // away.
    const std::pair<MipoCell*, int> distances[] = {{at(3, 3), 1}, {at(3, 2), 1}, {at(4, 3), 2},
                                                   {at(1, 3), 2}, {at(4, 0), 4}, {at(2, 2), 0}};
    for (auto [other, d] : distances)
        EXPECT_EQ(c->getDistance(other), d) << other->getIndex().i << "," << other->getIndex().j;
    EXPECT_TRUE(c->checkFront(at(3, 3)));
    EXPECT_TRUE(c->checkLeftFront(at(3, 2)));
    EXPECT_TRUE(c->checkRightFront(at(2, 3)));
    EXPECT_TRUE(c->checkRight(at(1, 3)));
    EXPECT_FALSE(c->checkFront(at(3, 2)));
}

TEST_F(Cells, FlowDirectionFollowsTheTurnedFlag) {
    build(5, "");
    MipoCell* c = at(2, 2);
    EXPECT_EQ(c->getFrontDirection(), at(2, 3));
    EXPECT_EQ(c->getBackDirection(), at(2, 1));
    // The flag is read on each call, so the same cell answers differently at once: the flow
    // switches from rightFront to leftFront.
    GameManager::getInstance()->turnedAround = 1;
    EXPECT_EQ(c->getFrontDirection(), at(3, 2));
    EXPECT_EQ(c->getBackDirection(), at(1, 2));
}

// From (2, 2) to its front (3, 3) there are two side routes, through (3, 2) and through (2, 3).
// The first wall closes the first leg of one, the later wall the second leg of the other.
TEST_F(Cells, WallsSplitNeighboursAndTheStraightPassageNeedsBothRoutesClosed) {
    build(1, EMPTY_1);
    // The lower cell receives the wall first; the upper one owns it all the same.
    MipoGimmick* w = grid->wall(3, 2, 2, 2);
    EXPECT_EQ(at(2, 2)->getWallDirection(w), MipoCell::LEFT_FRONT);
    EXPECT_EQ(at(3, 2)->getWallDirection(w), MipoCell::RIGHT_BACK);
    EXPECT_EQ(w->getMipoCell(), at(2, 2));
    EXPECT_FALSE(at(2, 2)->isNeighboring(at(3, 2)));
    EXPECT_FALSE(at(3, 2)->isNeighboring(at(2, 2)));
    EXPECT_TRUE(at(2, 2)->hasWall(MipoCell::LEFT_FRONT, true));
    EXPECT_EQ(at(2, 2)->getWall(MipoCell::RIGHT_FRONT), nullptr);

    // One side route closed: the front cell is still a neighbour.
    EXPECT_TRUE(at(2, 2)->isNeighboring(at(3, 3)));
    EXPECT_TRUE(at(3, 3)->isNeighboring(at(2, 2)));
    // The other route closed on the front cell's side: cut off, both ways.
    grid->wall(3, 3, 2, 3);
    EXPECT_FALSE(at(2, 2)->isNeighboring(at(3, 3)));
    EXPECT_FALSE(at(3, 3)->isNeighboring(at(2, 2)));

    // A second wall on an occupied side is dropped.
    MipoGimmick* second = grid->wall(2, 2, 3, 2);
    EXPECT_EQ(at(2, 2)->getWall(MipoCell::LEFT_FRONT), w);
    EXPECT_EQ(at(2, 2)->getWallDirection(second), MipoCell::NONE);
}

TEST_F(Cells, WalksAlongTheFlowPassHolesAndStopAtWallsAndTheBoss) {
    build(1, R"(
        - - - - -
        - - - - -
        - - # - -
        - - - - -
        - - - - -)");
    EXPECT_EQ(at(2, 1)->getFrontDirectionConsiderBlocking(), at(2, 3));
    EXPECT_EQ(at(2, 3)->getBackDirectionConsiderBlocking(), at(2, 1));
    grid->wall(2, 2, 2, 3);
    // The wall stands behind the hole, so a walk has to test the sides of the cells it passes over
    // too. It then returns null, not the hole.
    EXPECT_EQ(at(2, 1)->getFrontDirectionConsiderBlocking(), nullptr);
    EXPECT_EQ(at(0, 0)->getFrontDirectionConsiderBlocking(), at(0, 1));
    EXPECT_EQ(at(0, 4)->getFrontDirectionConsiderBlocking(), nullptr);
}

TEST_F(Cells, AStandingBossBlocksBothWalks) {
    build(1, BOSS_1);
    for (MipoCell* c : {at(1, 1), at(1, 2), at(2, 1), at(2, 2)}) {
        EXPECT_EQ(c->getBoss(), at(1, 1)->getBoss());
        EXPECT_TRUE(c->existBoss());
    }
    EXPECT_EQ(at(1, 1)->getFrontDirectionConsiderBlocking(), nullptr);
    // The cell behind, (1, 0), is empty and open, yet the walk fails: a boss on the starting cell
    // is enough to block it.
    EXPECT_EQ(at(1, 1)->getBackDirectionConsiderBlocking(), nullptr);
    EXPECT_EQ(at(0, 0)->getFrontDirectionConsiderBlocking(), at(0, 1));
}

}  // namespace
}  // namespace celltest
