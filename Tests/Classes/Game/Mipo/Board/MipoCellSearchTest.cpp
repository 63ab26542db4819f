/*
 * Checks what a single cell answers about its surroundings: which occupants it visits, which cells
 * it finds nearby, in a chain or along the flow, and whether a boss, cotton candy or a macaron may
 * go there. Fixture tests lay out a text picture with build, add walls by hand, then compare the
 * answer with cells fetched through at. The later tests start real motions and step frames until
 * the callbacks have counted up. Each build replaces the grid and its cells, so a cell pointer
 * taken before a second build must not be used after it.
 */
#include <algorithm>

#include "Classes/Game/Mipo/Board/CellPicture.h"

namespace celltest {
namespace {

class Searches : public CellScreen {
protected:
    static bool holdsPiece(MipoCell* c) { return c->hasMipo(); }
    // Draws a result list as a grid, so a test can compare the area found. The order of the list
    // is lost this way and needs its own check.
    std::string listed(const std::vector<MipoCell*>& list) {
        return marks([&](MipoCell* c) { return std::find(list.begin(), list.end(), c) != list.end(); });
    }
};

TEST_F(Searches, VisitorsSkipHolesAndVisitAWallOnceFromItsOwner) {
    build(1, R"(
        - - - - -
        - #+1 - - -
        - 2+g301 - - -
        - - - - -
        - - - - -)");
    // The wall is stored on both (1, 1) and (2, 1), but the upper cell (1, 1) owns it. That is why
    // every on (2, 1) yields just the piece and the outer gimmick, and the wall is not handled
    // twice when a whole board is walked.
    MipoGimmick* wall = grid->wall(1, 1, 2, 1);
    std::vector<MipoBase*> seen;
    at(1, 1)->every([&](MipoBase* o) { seen.push_back(o); });
    EXPECT_EQ(seen, (std::vector<MipoBase*>{at(1, 1)->getMipo(), wall}));
    seen.clear();
    at(2, 1)->every([&](MipoBase* o) { seen.push_back(o); });
    EXPECT_EQ(seen, (std::vector<MipoBase*>{at(2, 1)->getMipo(), at(2, 1)->getOuterGimmick()}));
    seen.clear();
    at(1, 1)->everyWithoutWall([&](MipoBase* o) { seen.push_back(o); });
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Searches, SlotTests) {
    build(1, R"(
        g301 g201+g301 g891 g1511 -
        - - - - -
        - - - - -
        - - - - -
        - - - - -)");
    EXPECT_TRUE(at(0, 0)->hasDeletableGimmick());  // an outer gimmick alone
    EXPECT_TRUE(at(0, 1)->hasDeletableGimmick());
    // With an inner 201 and an outer 301 on the same cell, the inner one is handed out.
    EXPECT_EQ(at(0, 1)->getDeletableGimmick(), at(0, 1)->getInnerGimmick());
    EXPECT_FALSE(at(0, 2)->hasDeletableGimmick());  // a maker nothing deletes
    EXPECT_TRUE(at(0, 2)->hasCottonCandyMaker());
    EXPECT_TRUE(at(0, 3)->isJuicerCell());
    EXPECT_TRUE(at(0, 3)->isGoalTypeCell());
    EXPECT_FALSE(at(0, 3)->isSpace());
    EXPECT_TRUE(at(0, 4)->isSpace());
    EXPECT_EQ(at(0, 1)->getInner(), at(0, 1)->getInnerGimmick());
    EXPECT_FALSE(at(0, 0)->hasInner());
}

TEST_F(Searches, BossPlacementAndMoves) {
    build(5, R"(
        1 1 1 1 1 . . . .
        1 1 1 1 1 1 . . .
        1 1 B 1 1 1 1 . .
        1 1 - - 1 1 1 1 .
        1 1 1 g301 1 1 1 1 1)");
    // Pieces may stand in the block; an outer gimmick may not.
    EXPECT_TRUE(at(0, 0)->isAddableBoss(nullptr));
    EXPECT_FALSE(at(4, 2)->isAddableBoss(nullptr));  // the jelly on its rightFront
    EXPECT_FALSE(at(2, 2)->isAddableBoss(nullptr));  // the boss itself stands there
    EXPECT_FALSE(at(0, 4)->isAddableBoss(nullptr));  // no rightFront on the edge
    // A wall on the leftFront side rejects the block even while it is open.
    grid->wall(0, 0, 1, 0);
    EXPECT_FALSE(at(0, 0)->isAddableBoss(nullptr));
    EXPECT_TRUE(at(0, 1)->isAddableBoss(nullptr));
    // The filter is put to the whole block, not just to the cell asked: (0, 1) passes with i = 0,
    // but its leftFront (1, 1) fails.
    EXPECT_FALSE(at(0, 1)->isAddableBoss([](MipoCell* c) { return c->getIndex().i < 1; }));

    // The boss covers a cell with its rightFront, leftFront and front. Moving it from (2, 2) to
    // (5, 4) must clear the four old cells as well as fill the four new ones, or the old block
    // would stay blocked.
    MipoBoss* boss = at(2, 2)->getBoss();
    at(2, 2)->moveBoss(at(5, 4));
    for (MipoCell* c : {at(2, 2), at(3, 2), at(2, 3), at(3, 3)}) EXPECT_EQ(c->getBoss(), nullptr);
    for (MipoCell* c : {at(5, 4), at(6, 4), at(5, 5), at(6, 5)}) EXPECT_EQ(c->getBoss(), boss);
    EXPECT_EQ(boss->getMipoCell(), at(5, 4));
}

TEST_F(Searches, NearCellsRingByRingAndChainsOfAcceptedCells) {
    build(1, R"(
        - - - - -
        - 1 1 - -
        - 1 1 1 -
        - - 1 - -
        - - - - -)");
    auto near3 = at(2, 2)->getNearCell(holdsPiece, 3);
    ASSERT_EQ(near3.size(), 3u);
    EXPECT_EQ(near3[0], at(2, 2));
    // Asking for more cells than exist is allowed: the limit is 10, and the six pieces come back.
    auto all = at(2, 2)->getNearCell(holdsPiece, 10);
    EXPECT_EQ(listed(all), picture(R"(
        - - - - -
        - * * - -
        - * * * -
        - - * - -
        - - - - -)"));

    EXPECT_EQ(at(2, 2)->getChainCell(holdsPiece, 1), std::vector<MipoCell*>{at(2, 2)});
    // The start cell is not put to the filter: (4, 4) is empty, yet it comes back as a chain of
    // one because no neighbour holds a piece.
    EXPECT_EQ(at(4, 4)->getChainCell(holdsPiece, 4), std::vector<MipoCell*>{at(4, 4)});
    // A chain is a path, not an area. To take in the six pieces without a repeat it has to go
    // round, for example (1, 1), (1, 2), (2, 3), (2, 2), (3, 2), (2, 1). Stepping straight to (2,
    // 2) would split the rest into two pairs that do not touch.
    auto chain = at(1, 1)->getChainCell(holdsPiece, 6);
    ASSERT_EQ(chain.size(), 6u);
    for (size_t k = 1; k < chain.size(); ++k) EXPECT_TRUE(chain[k - 1]->isNeighboring(chain[k]));
}

TEST_F(Searches, NearestAcceptedCellsAcrossRejectedOnes) {
    build(1, R"(
        - - - - -
        - - - - -
        - - - - 2
        - - - - -
        - - - 2 -)");
    auto nearest = at(2, 1)->getNearestNeighborCell(holdsPiece);
    // (2, 4) is three steps away, (4, 3) two.
    EXPECT_EQ(nearest, std::vector<MipoCell*>{at(4, 3)});
    build(1, R"(
        - - - - -
        - 2 - - -
        - - - - -
        - - - 2 -
        - - - - -)");
    // Both pieces are one step away, at (1, 1) and (3, 3), and a tie returns them both.
    EXPECT_EQ(at(2, 2)->getNearestNeighborCell(holdsPiece).size(), 2u);
    build(1, EMPTY_1);
    EXPECT_TRUE(at(2, 2)->getNearestNeighborCell(holdsPiece).empty());
}

TEST_F(Searches, SkillTargetsAlongTheFlow) {
    build(1, R"(
        1 1 1 2 -
        1 # 3 - -
        - - - - -
        - - - - -
        - - - - -)");
    // The flow runs along the row here, towards higher j. With false the target lies past the two
    // other 1s, on the 2 at (0, 3); with true it is the very next piece.
    EXPECT_EQ(at(0, 0)->getSkillTargetMoveFront(false), at(0, 3));
    EXPECT_EQ(at(0, 0)->getSkillTargetMoveFront(true), at(0, 1));
    EXPECT_EQ(at(1, 0)->getSkillTargetMoveFront(true), at(1, 2));  // over the hole
    // Beyond (0, 3) there is just the empty cell (0, 4), so no target is left.
    EXPECT_EQ(at(0, 3)->getSkillTargetMoveFront(false), nullptr);
    EXPECT_EQ(at(1, 2)->getSkillTargetMoveBack(true), at(1, 0));
    grid->wall(1, 1, 1, 0);  // on the hole's back side
    EXPECT_EQ(at(1, 2)->getSkillTargetMoveBack(true), nullptr);
    EXPECT_EQ(at(2, 2)->getSkillTargetMoveFront(true), nullptr);  // no piece to move
}

TEST_F(Searches, GroupedAndMacaronTests) {
    build(1, R"(
        1 1 2 - -
        3 g1511 - - -
        - - - - -
        - - - - -
        - - - - -)");
    EXPECT_TRUE(at(0, 0)->isGrouped());
    EXPECT_FALSE(at(0, 2)->isGrouped());
    grid->wall(0, 0, 0, 1);
    // The wall parts the two 1s, and neither has another neighbour of its id, so the group is
    // gone.
    EXPECT_FALSE(at(0, 0)->isGrouped());
    auto any = [](MipoCell*) { return true; };
    EXPECT_TRUE(at(0, 2)->isChangeMipoMacaron(any));
    EXPECT_FALSE(at(1, 1)->isChangeMipoMacaron(any));
    EXPECT_FALSE(at(0, 2)->isChangeMipoMacaron([](MipoCell*) { return false; }));
    // Cotton candy never spreads across a wall or onto a juicer.
    for (int k = 0; k < 20; ++k) {
        // Of the three cells touching (0, 0), the wall rules out (0, 1) and the juicer rules out
        // (1, 1). The 3 at (1, 0) remains, so the answer must not be null.
        MipoCell* c = at(0, 0)->getCellChangeCotton(nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_NE(c, at(0, 1));
        EXPECT_NE(c, at(1, 1));
    }
}

TEST(MipoCellGoalTest, GoalMotionNames) {
    struct Case {
        int type;
        size_t received;
        const char* name;
    };
    // Types 0 and 1 say "empty" in place of a zero count, type 3 ignores the count, and an unknown
    // type such as 7 gives an empty name.
    const Case cases[] = {{0, 0, "gi_00001_wait/wait_empty"},
                          {0, 2, "gi_00001_wait/wait_2"},
                          {1, 0, "gi_00001_wait/dark_empty"},
                          {1, 1, "gi_00001_wait/dark_1"},
                          {2, 1, "gi_00001_goal/goal_1"},
                          {3, 4, "gi_00001_goal_out/goal_out"},
                          {7, 1, ""}};
    for (const Case& c : cases) EXPECT_EQ(MipoCell::goalAnimeName(c.type, c.received), c.name);
}

TEST_F(Searches, TheGoalShowsTheNewestPieceFirstAndAscendsOnce) {
    build(1, EMPTY_1);
    MipoCell* goal = at(0, 0);
    goal->setMainGoalCell();
    // There is no board node here to hold the goal's player, so the test hangs it on the stage
    // itself.
    stage()->addChild(goal->getGoalPlayer());
    int received = 0;
    goal->goalMipottoMipo(4, [&] { received += 1; });
    // The first piece gets time to arrive before the second is sent, which makes the order of
    // arrival certain.
    frames(60 * 2);
    goal->goalMipottoMipo(6, [&] { received += 1; });
    frames(60 * 2);
    EXPECT_EQ(received, 2);
    EXPECT_EQ(goal->getGoaledMipoIds(), (std::vector<int>{6, 4}));
    ASSERT_EQ(goal->getGoalImages().size(), 2u);
    EXPECT_EQ(goal->getGoalImages()[0]->getMipoId(), 6);
    EXPECT_EQ(goal->getGoalAnimeName(0), "gi_00001_wait/wait_2");
    EXPECT_TRUE(goal->isGoalTypeCell());

    int ascended = 0;
    goal->ascendMipottoMipo([&] { ascended += 1; });
    frames(60 * 3);
    EXPECT_EQ(ascended, 1);
    // Ascending ends the goal: the player pointer is cleared and the cell stops counting as a
    // goal, so neither may be relied on after the callback.
    EXPECT_EQ(goal->getGoalPlayer(), nullptr);
    EXPECT_FALSE(goal->isGoalTypeCell());
}

}  // namespace
}  // namespace celltest

namespace celltest {
namespace {

TEST_F(Searches, BorderCellsCarpetTheMissingFrontCorners) {
    // The extra carpet lies at an index that has no cell. For (4, 0) the leftFront would be (5,
    // 0), which is off the board because i and j differ by 5, but a position can still be worked
    // out for it.
    build(5, "");
    at(4, 0)->addCarpetSprite();  // no leftFront, but a front
    at(0, 4)->addCarpetSprite();  // no rightFront, but a front
    at(2, 2)->addCarpetSprite();
    at(8, 8)->addCarpetSprite();  // the bottom corner has no front
    ASSERT_EQ(at(4, 0)->getCarpetPlayers().size(), 2u);
    EXPECT_EQ(at(4, 0)->getCarpetPlayers()[1]->getPosition(), MipoCellIndex::getPosition(5, 0));
    ASSERT_EQ(at(0, 4)->getCarpetPlayers().size(), 2u);
    EXPECT_EQ(at(0, 4)->getCarpetPlayers()[1]->getPosition(), MipoCellIndex::getPosition(0, 5));
    EXPECT_EQ(at(2, 2)->getCarpetPlayers().size(), 1u);
    EXPECT_EQ(at(8, 8)->getCarpetPlayers().size(), 1u);
    EXPECT_EQ(at(2, 2)->getCarpetPlayers()[0]->getMotionName(), "part_0_wait");
    at(2, 2)->playCarpetSprite(false);
    EXPECT_EQ(at(2, 2)->getCarpetPlayers()[0]->getMotionName(), "part_0_dark");
}

TEST_F(Searches, CottonCandyAndMacaronsReplaceThePieceWhileJellyCoversIt) {
    build(1, R"(
        1 2 3 - -
        - - - - -
        - - - - -
        - - - - -
        - - - - -)");
    int done = 0;
    at(0, 0)->changeMipoCotton([&] { done += 1; });
    at(0, 1)->changeMipoMacaron([&] { done += 1; });
    at(0, 2)->addGimmickJelly([&] { done += 1; });
    // The new gimmicks can be fetched as soon as the calls return, and are put on the stage before
    // the frames run so that their motions can play out and call back.
    for (int j = 0; j < 3; ++j) stage()->addChild(at(0, j)->getGimmick());
    frames(120);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(at(0, 0)->getMipo(), nullptr);
    EXPECT_EQ(at(0, 0)->getInnerGimmick()->getGimmickId(), GIMMICK_COTTON_CANDY);
    EXPECT_EQ(at(0, 1)->getMipo(), nullptr);
    EXPECT_EQ(at(0, 1)->getInnerGimmick()->getGimmickId(), GIMMICK_MACARON);
    // Jelly is an outer gimmick and shares the cell with the piece, whereas cotton candy and a
    // macaron take the inner place and remove it.
    ASSERT_NE(at(0, 2)->getMipo(), nullptr);
    EXPECT_EQ(at(0, 2)->getOuterGimmick()->getGimmickId(), GIMMICK_JELLY);
}

}  // namespace
}  // namespace celltest
